// The web backend's JavaScript (EM_JS bodies, which C++ constants cannot
// reach) against the page's contract: every name it uses on the program's
// instance is a declared hook or the canvas emscripten gives it, and every
// declared hook is one it uses, so that a hook renamed on one side alone is
// caught here and not by a page that silently stops hearing the program.
#include "backends/web/page_contract.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

std::set<std::string> instance_names_used_by_the_web_backend() {
    std::ifstream file(AK_WEB_BACKEND_SOURCE);
    EXPECT_TRUE(file) << AK_WEB_BACKEND_SOURCE;
    std::ostringstream text;
    text << file.rdbuf();
    const std::string source = text.str();
    std::set<std::string> names;
    const std::regex use(R"(Module\.(\w+))");
    for (auto it = std::sregex_iterator(source.begin(), source.end(), use);
         it != std::sregex_iterator(); ++it)
        names.insert((*it)[1]);
    return names;
}

TEST(PageContract, TheWebBackendUsesEveryDeclaredHookAndNoOther) {
    std::set<std::string> declared = {"canvas"}; // emscripten's, handed in by the page
    for (const platform::page_contract::Hook &hook : platform::page_contract::hooks)
        declared.insert(hook.name);
    EXPECT_EQ(instance_names_used_by_the_web_backend(), declared);
}

TEST(PageContract, ModifierBitsAreDistinctSingleBits) {
    int all = 0;
    for (const platform::page_contract::ModifierBit &modifier :
         platform::page_contract::modifier_bits) {
        EXPECT_EQ(modifier.bit & (modifier.bit - 1), 0) << modifier.name;
        EXPECT_EQ(all & modifier.bit, 0) << modifier.name;
        all |= modifier.bit;
    }
}

} // namespace

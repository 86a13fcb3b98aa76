#include "svg_reference_rules.h"

#include <cctype>

namespace user_art {
namespace {

constexpr std::string_view xinclude_namespace = "http://www.w3.org/2001/XInclude";

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

std::string lower_case(std::string_view text) {
    std::string result(text);
    for (char &c : result)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

// Inside the document: a fragment of it, or data carried in the reference itself.
bool points_inside(std::string_view target) {
    target = trimmed(target);
    if (!target.empty() && (target.front() == '"' || target.front() == '\''))
        target = trimmed(target.substr(1));
    if (target.starts_with('#'))
        return true;
    return lower_case(target.substr(0, 5)) == "data:";
}

} // namespace

std::string entity_reference(bool external, std::string_view system_id, std::string_view content) {
    if (external)
        return "an external entity (" + std::string(system_id) + ")";
    return text_reference(content);
}

std::string instruction_reference(std::string_view target, std::string_view content) {
    if (target == "xml-stylesheet")
        return "a style sheet (<?xml-stylesheet " + std::string(content) + "?>)";
    return "";
}

// The first url(...) or @import that points outside the document. Each
// url( ends at the first ")" after it, looked for once for every url( before
// it, so that a text of many is read in one pass.
std::string text_reference(std::string_view text) {
    const std::string lower = lower_case(text);
    std::size_t end = 0;
    for (std::size_t at = lower.find("url("); at != std::string::npos;
         at = lower.find("url(", at + 4)) {
        if (end != std::string::npos && end <= at)
            end = text.find(')', at);
        const std::string_view target =
            text.substr(at + 4, end == std::string::npos ? end : end - at - 4);
        if (!points_inside(target))
            return std::string(text.substr(at, end == std::string::npos ? end : end + 1 - at));
    }
    if (const std::size_t at = lower.find("@import"); at != std::string::npos)
        return std::string(trimmed(text.substr(at, text.find(';', at) - at)));
    return "";
}

std::string element_reference(std::string_view namespace_uri, std::string_view local_name) {
    if (namespace_uri == xinclude_namespace)
        return "an XInclude element (<" + std::string(local_name) + ">)";
    return "";
}

std::string attribute_reference(std::string_view local_name, std::string_view value) {
    if ((local_name == "href" || local_name == "src") && !points_inside(value))
        return std::string(local_name) + "=\"" + std::string(value) + "\"";
    return text_reference(value);
}

std::string svg_problem(const std::string &reference) {
    return reference.empty()
               ? "not a readable SVG document"
               : "refers to " + reference + " outside itself; such references are refused";
}

} // namespace user_art

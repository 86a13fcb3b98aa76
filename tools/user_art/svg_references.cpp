#include "svg_references.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cctype>
#include <memory>
#include <string_view>

namespace user_art {
namespace {

constexpr std::string_view xinclude_namespace = "http://www.w3.org/2001/XInclude";

struct DocumentRelease {
    void operator()(xmlDoc *document) const { xmlFreeDoc(document); }
};

std::string_view text_of(const xmlChar *text) {
    return text ? std::string_view(reinterpret_cast<const char *>(text)) : std::string_view();
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// Inside the document: a fragment of it, or data carried in the reference itself.
bool points_inside(std::string_view target) {
    target = trimmed(target);
    if (!target.empty() && (target.front() == '"' || target.front() == '\''))
        target = trimmed(target.substr(1));
    if (target.starts_with('#'))
        return true;
    if (target.size() < 5)
        return false;
    std::string scheme(target.substr(0, 5));
    for (char &c : scheme)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme == "data:";
}

std::string lower_case(std::string_view text) {
    std::string result(text);
    for (char &c : result)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

// The first url(...) or @import in a style text or attribute value that
// points outside the document; empty when there is none.
std::string outside_reference_in_style(std::string_view text) {
    const std::string lower = lower_case(text);
    for (std::size_t at = lower.find("url("); at != std::string::npos;
         at = lower.find("url(", at + 4)) {
        const std::size_t end = text.find(')', at);
        const std::string_view target =
            text.substr(at + 4, end == std::string::npos ? end : end - at - 4);
        if (!points_inside(target))
            return std::string(text.substr(at, end == std::string::npos ? end : end + 1 - at));
    }
    if (const std::size_t at = lower.find("@import"); at != std::string::npos)
        return std::string(trimmed(text.substr(at, text.find(';', at) - at)));
    return "";
}

class Search {
  public:
    explicit Search(xmlDoc *document) : document_(document) {}

    // The first reference outside the document, in document order; empty when none.
    std::string in(xmlNode *node) {
        for (; node; node = node->next) {
            std::string found = in_node(node);
            if (found.empty())
                found = in(node->children);
            if (!found.empty())
                return found;
        }
        return "";
    }

  private:
    std::string in_node(xmlNode *node) {
        switch (node->type) {
        case XML_ENTITY_DECL: {
            const auto *entity = reinterpret_cast<xmlEntity *>(node);
            if (entity->SystemID || entity->URI)
                return "an external entity (" + std::string(text_of(entity->SystemID)) + ")";
            return outside_reference_in_style(text_of(entity->content));
        }
        case XML_PI_NODE:
            if (text_of(node->name) == "xml-stylesheet")
                return "a style sheet (<?xml-stylesheet " + std::string(text_of(node->content)) +
                       "?>)";
            return "";
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE:
            return outside_reference_in_style(text_of(node->content));
        case XML_ELEMENT_NODE:
            if (node->ns && text_of(node->ns->href) == xinclude_namespace)
                return "an XInclude element (<" + std::string(text_of(node->name)) + ">)";
            for (xmlAttr *attribute = node->properties; attribute; attribute = attribute->next) {
                std::unique_ptr<xmlChar, decltype(xmlFree)> value(
                    xmlNodeListGetString(document_, attribute->children, 1), xmlFree);
                const std::string_view name = text_of(attribute->name);
                const std::string_view text = text_of(value.get());
                if ((name == "href" || name == "src") && !points_inside(text))
                    return std::string(name) + "=\"" + std::string(text) + "\"";
                if (std::string found = outside_reference_in_style(text); !found.empty())
                    return found;
            }
            return "";
        default:
            return "";
        }
    }

    xmlDoc *document_;
};

} // namespace

bool svg_is_self_contained(const std::string &document, std::string &reference) {
    reference.clear();
    std::unique_ptr<xmlDoc, DocumentRelease> parsed(
        xmlReadMemory(document.data(), static_cast<int>(document.size()), nullptr, nullptr,
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!parsed)
        return false;
    reference = Search(parsed.get()).in(parsed->children);
    return reference.empty();
}

} // namespace user_art

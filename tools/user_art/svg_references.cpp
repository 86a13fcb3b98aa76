#include "svg_references.h"

#include "svg_reference_rules.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>
#include <string_view>

namespace user_art {
namespace {

struct DocumentRelease {
    void operator()(xmlDoc *document) const { xmlFreeDoc(document); }
};

std::string_view text_of(const xmlChar *text) {
    return text ? std::string_view(reinterpret_cast<const char *>(text)) : std::string_view();
}

class Search {
  public:
    explicit Search(xmlDoc *document) : document_(document) {}

    // The first reference outside the document, in document order; empty when none.
    std::string in(xmlNode *node) {
        for (; node; node = node->next) {
            std::string found = in_node(node);
            // A reference to an entity holds the entity's declaration as its
            // child, and the declaration is searched where it stands: going
            // through would go round for as long as entities name others.
            if (found.empty() && node->type != XML_ENTITY_REF_NODE)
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
            return entity_reference(entity->SystemID || entity->URI, text_of(entity->SystemID),
                                    text_of(entity->content));
        }
        case XML_PI_NODE:
            return instruction_reference(text_of(node->name), text_of(node->content));
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE:
            return text_reference(text_of(node->content));
        case XML_ELEMENT_NODE:
            if (std::string found =
                    element_reference(node->ns ? text_of(node->ns->href) : "", text_of(node->name));
                !found.empty())
                return found;
            for (xmlAttr *attribute = node->properties; attribute; attribute = attribute->next) {
                std::unique_ptr<xmlChar, decltype(xmlFree)> value(
                    xmlNodeListGetString(document_, attribute->children, 1), xmlFree);
                if (std::string found =
                        attribute_reference(text_of(attribute->name), text_of(value.get()));
                    !found.empty())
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

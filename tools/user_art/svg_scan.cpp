#include "svg_scan.h"

#include "svg_reference_rules.h"

#include <map>
#include <set>
#include <vector>

namespace user_art {
namespace {

// libxml2's own limits without its "huge" option: elements nested 256
// deep, entities 40 deep; and its rule against entities that grow the
// document far beyond its size.
constexpr std::size_t deepest_elements = 256;
constexpr int deepest_entities = 40;
constexpr std::size_t expansion_factor = 10;
constexpr std::size_t expansion_allowance = 1u << 20;

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool is_name_start(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || byte == '_' ||
           byte == ':' || byte >= 0x80;
}

bool is_name_char(char c) {
    return is_name_start(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

bool is_name(std::string_view name) {
    if (name.empty() || !is_name_start(name.front()))
        return false;
    for (char c : name)
        if (!is_name_char(c))
            return false;
    return true;
}

// A character reference's code point as UTF-8; false when it is not one.
bool append_code_point(std::string_view digits, std::string &out) {
    const bool hex = digits.starts_with('x');
    if (hex)
        digits.remove_prefix(1);
    if (digits.empty() || digits.size() > 8)
        return false;
    unsigned long code = 0;
    for (char c : digits) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        code = code * (hex ? 16 : 10) + static_cast<unsigned long>(digit);
    }
    if ((code < 0x20 && code != '\t' && code != '\n' && code != '\r') || code > 0x10ffff ||
        (code >= 0xd800 && code <= 0xdfff) || code == 0xfffe || code == 0xffff)
        return false;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xc0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xe0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    }
    return true;
}

// UTF-8 of XML's characters, unless the XML declaration names another
// encoding: no byte that is no character's, no control character but tab
// and line ends.
bool readable_characters(std::string_view text) {
    if (text.starts_with("<?xml")) {
        const std::string_view declaration = text.substr(0, text.find("?>"));
        const std::size_t named = declaration.find("encoding");
        if (named != std::string_view::npos) {
            std::string encoding;
            for (char c : declaration.substr(named + 8))
                if (c != '=' && c != '"' && c != '\'' && !is_space(c))
                    encoding += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
                else if (!encoding.empty())
                    break;
            if (encoding != "UTF-8")
                return true;
        }
    }
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = [&](std::size_t offset) {
            return at + offset < text.size() ? static_cast<unsigned char>(text[at + offset]) : 0u;
        };
        const unsigned lead = byte(0);
        const auto continued = [&](std::size_t from, std::size_t to) {
            for (std::size_t offset = from; offset < to; ++offset)
                if ((byte(offset) & 0xc0) != 0x80)
                    return false;
            return true;
        };
        std::size_t length;
        if (lead < 0x80) {
            if (lead < 0x20 && !is_space(static_cast<char>(lead)))
                return false;
            length = 1;
        } else if (lead >= 0xc2 && lead <= 0xdf) {
            length = 2;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            // Neither overlong nor a surrogate.
            if ((lead == 0xe0 && byte(1) < 0xa0) || (lead == 0xed && byte(1) >= 0xa0))
                return false;
            length = 3;
        } else if (lead >= 0xf0 && lead <= 0xf4) {
            if ((lead == 0xf0 && byte(1) < 0x90) || (lead == 0xf4 && byte(1) >= 0x90))
                return false;
            length = 4;
        } else {
            return false;
        }
        if (!continued(1, length))
            return false;
        at += length;
    }
    return true;
}

// The five entities every XML document has.
const char *predefined(std::string_view name) {
    static const std::map<std::string_view, const char *> entities = {
        {"lt",   "<" },
        {"gt",   ">" },
        {"amp",  "&" },
        {"apos", "'" },
        {"quot", "\""},
    };
    const auto found = entities.find(name);
    return found == entities.end() ? nullptr : found->second;
}

// One stretch of text being read: the document, or an entity's replacement.
struct Cursor {
    std::string_view text;
    std::size_t at = 0;

    bool done() const { return at >= text.size(); }
    bool next_is(std::string_view what) const { return text.substr(at).starts_with(what); }
    bool take(std::string_view what) {
        if (!next_is(what))
            return false;
        at += what.size();
        return true;
    }
    bool skip_space() {
        const std::size_t from = at;
        while (!done() && is_space(text[at]))
            ++at;
        return at > from;
    }
    std::string_view name() {
        const std::size_t from = at;
        if (done() || !is_name_start(text[at]))
            return {};
        while (!done() && is_name_char(text[at]))
            ++at;
        return text.substr(from, at - from);
    }
    // Up to `end`, past which the cursor goes; false when it never comes.
    bool until(std::string_view end, std::string_view &taken) {
        const std::size_t found = text.find(end, at);
        if (found == std::string_view::npos)
            return false;
        taken = text.substr(at, found - at);
        at = found + end.size();
        return true;
    }
    bool quoted(std::string_view &taken) {
        if (done() || (text[at] != '"' && text[at] != '\''))
            return false;
        const char quote = text[at++];
        return until(std::string_view(&quote, 1), taken);
    }
};

class Scan {
  public:
    explicit Scan(std::size_t size) : budget_(size * expansion_factor + expansion_allowance) {}

    // False when the document stops the scan: not well-formed, or (with
    // `reference` set) referring outside itself.
    // False when the document is not well-formed. Read whole first, as
    // libxml2 reads it before it is searched.
    bool document(std::string_view text) {
        Cursor in{text};
        in.take("\xef\xbb\xbf");
        return readable_characters(text) && content(in, false) && root_seen_ && open_.empty();
    }

    // The first reference outside the document, in the order libxml2's
    // tree is searched: the document type's parts each with what its
    // entity holds where it is used, before the element; "" when none.
    std::string reference() const {
        for (const std::string &reference : found_)
            if (!reference.empty())
                return reference;
        return "";
    }

  private:
    struct Entity {
        bool external;
        std::string value;
        std::size_t part; // where in the document type it is declared
    };
    struct Open {
        std::string name;
        std::vector<std::string> prefixes; // the namespaces it declares
    };

    void found(std::string what) {
        if (found_[part_].empty())
            found_[part_] = std::move(what);
    }

    // What follows is searched after what came before.
    void next_part() {
        found_.emplace_back();
        part_ = found_.size() - 1;
    }

    // Elements, text, references and the rest, up to the cursor's end.
    bool content(Cursor &in, bool in_entity) {
        const std::size_t open_at_start = open_.size();
        std::string text;
        while (!in.done()) {
            if (in.text[in.at] == '<') {
                text_ends(text);
                if (!markup(in, in_entity))
                    return false;
            } else if (in.text[in.at] == '&') {
                if (!reference_in_content(in, text))
                    return false;
            } else {
                if (open_.empty() && !is_space(in.text[in.at]))
                    return false;
                text += in.text[in.at++];
            }
        }
        text_ends(text);
        return open_.size() == open_at_start;
    }

    void text_ends(std::string &text) {
        found(text_reference(text));
        text.clear();
    }

    bool markup(Cursor &in, bool in_entity) {
        std::string_view taken;
        if (in.take("<!--"))
            return in.until("-->", taken);
        if (in.take("<?"))
            return instruction(in);
        if (in.take("<![CDATA[")) {
            if (open_.empty() || !in.until("]]>", taken))
                return false;
            found(text_reference(taken));
            return true;
        }
        if (in.take("<!DOCTYPE")) {
            if (in_entity || doctype_seen_ || root_seen_)
                return false;
            doctype_seen_ = true;
            const bool read = doctype(in);
            next_part();
            return read;
        }
        if (in.take("</")) {
            const std::string_view name = in.name();
            in.skip_space();
            if (open_.empty() || name != open_.back().name || !in.take(">"))
                return false;
            close_element();
            return true;
        }
        in.take("<");
        return element(in);
    }

    bool instruction(Cursor &in) {
        const std::string_view target = in.name();
        if (target.empty())
            return false;
        std::string_view data;
        if (!in.skip_space() && !in.next_is("?>"))
            return false;
        if (!in.until("?>", data))
            return false;
        found(instruction_reference(target, data));
        return true;
    }

    bool doctype(Cursor &in) {
        if (!in.skip_space() || in.name().empty())
            return false;
        in.skip_space();
        std::string_view system_id;
        if (external_id(in, system_id, external_subset_))
            in.skip_space();
        if (in.take("[")) {
            if (!internal_subset(in))
                return false;
            in.skip_space();
        }
        return in.take(">");
    }

    // SYSTEM "id" or PUBLIC "public id" "id"; `named` false when neither.
    static bool external_id(Cursor &in, std::string_view &system_id, bool &named) {
        std::string_view public_id;
        if (in.take("SYSTEM"))
            named = in.skip_space() && in.quoted(system_id);
        else if (in.take("PUBLIC"))
            named =
                in.skip_space() && in.quoted(public_id) && in.skip_space() && in.quoted(system_id);
        else
            return false;
        return true;
    }

    bool internal_subset(Cursor &in) {
        std::string_view taken;
        for (;;) {
            in.skip_space();
            if (in.take("]"))
                return true;
            next_part();
            if (in.take("<!--")) {
                if (!in.until("-->", taken))
                    return false;
            } else if (in.take("<?")) {
                if (!instruction(in))
                    return false;
            } else if (in.take("<!ENTITY")) {
                if (!entity_declaration(in))
                    return false;
            } else if (in.take("<!ELEMENT") || in.take("<!ATTLIST") || in.take("<!NOTATION")) {
                if (!declaration_end(in))
                    return false;
            } else {
                // Parameter entities between declarations are not read.
                return false;
            }
        }
    }

    static bool declaration_end(Cursor &in) {
        std::string_view taken;
        while (!in.done()) {
            const char c = in.text[in.at];
            if (c == '>') {
                ++in.at;
                return true;
            }
            if (c == '"' || c == '\'') {
                if (!in.quoted(taken))
                    return false;
            } else {
                ++in.at;
            }
        }
        return false;
    }

    bool entity_declaration(Cursor &in) {
        if (!in.skip_space())
            return false;
        const bool parameter = in.take("%");
        if (parameter && !in.skip_space())
            return false;
        const std::string name(in.name());
        if (name.empty() || !in.skip_space())
            return false;
        Entity entity{false, {}, part_};
        std::string_view system_id, literal;
        bool named = false;
        if (external_id(in, system_id, named)) {
            if (!named)
                return false;
            entity.external = true;
            if (in.skip_space() && in.take("NDATA") && (!in.skip_space() || in.name().empty()))
                return false;
        } else if (!in.quoted(literal) || !replacement_text(literal, entity.value)) {
            return false;
        }
        in.skip_space();
        if (!in.take(">"))
            return false;
        found(entity_reference(entity.external, system_id, entity.value));
        // The first declaration of a name holds; parameter entities are not used.
        if (!parameter)
            entities_.emplace(name, std::move(entity));
        return true;
    }

    // An entity's literal value with its character references replaced;
    // references to other entities stay as they are until it is used.
    static bool replacement_text(std::string_view literal, std::string &value) {
        for (std::size_t at = 0; at < literal.size();) {
            if (literal[at] == '%')
                return false;
            if (literal.substr(at).starts_with("&#")) {
                const std::size_t end = literal.find(';', at);
                if (end == std::string_view::npos ||
                    !append_code_point(literal.substr(at + 2, end - at - 2), value))
                    return false;
                at = end + 1;
            } else {
                if (literal[at] == '&') {
                    const std::size_t end = literal.find(';', at);
                    if (end == std::string_view::npos ||
                        !is_name(literal.substr(at + 1, end - at - 1)))
                        return false;
                }
                value += literal[at++];
            }
        }
        return true;
    }

    // &name; or &#...; from the cursor: a character into `text`, or a
    // declared entity read where it stands.
    bool reference_in_content(Cursor &in, std::string &text) {
        std::string_view name;
        ++in.at;
        if (open_.empty() || !in.until(";", name))
            return false;
        if (name.starts_with('#'))
            return append_code_point(name.substr(1), text);
        if (const char *character = predefined(name)) {
            text += character;
            return true;
        }
        if (!is_name(name))
            return false;
        const auto entity = entities_.find(std::string(name));
        if (entity == entities_.end())
            return external_subset_; // it may be declared there, which is not read
        text_ends(text);
        if (entity->second.external)
            return true; // refused where it is declared, and not read
        if (!expanding(entity->second.value))
            return false;
        Cursor replacement{entity->second.value};
        const std::size_t part = part_;
        part_ = entity->second.part;
        ++entity_depth_;
        const bool read = content(replacement, true);
        --entity_depth_;
        part_ = part;
        return read;
    }

    bool expanding(const std::string &value) {
        if (entity_depth_ >= deepest_entities || value.size() > budget_)
            return false;
        budget_ -= value.size();
        return true;
    }

    bool element(Cursor &in) {
        if (root_seen_ && open_.empty())
            return false;
        const std::string name(in.name());
        if (name.empty() || open_.size() >= deepest_elements)
            return false;
        std::vector<std::pair<std::string, std::string>> attributes;
        std::set<std::string> names;
        for (;;) {
            const bool spaced = in.skip_space();
            if (in.next_is("/>") || in.next_is(">"))
                break;
            const std::string attribute(in.name());
            std::string_view literal;
            std::string value;
            if (!spaced || attribute.empty() || !names.insert(attribute).second)
                return false;
            in.skip_space();
            if (!in.take("="))
                return false;
            in.skip_space();
            if (!in.quoted(literal) || !attribute_value(literal, value, 0))
                return false;
            attributes.emplace_back(attribute, std::move(value));
        }
        root_seen_ = true;
        Open opened{name, {}};
        for (const auto &[attribute, value] : attributes)
            if (attribute == "xmlns" || attribute.starts_with("xmlns:")) {
                opened.prefixes.push_back(attribute == "xmlns" ? "" : attribute.substr(6));
                bindings_[opened.prefixes.back()].push_back(value);
            }
        open_.push_back(std::move(opened));
        const std::size_t colon = name.find(':');
        const std::string prefix = colon == std::string::npos ? "" : name.substr(0, colon);
        found(element_reference(namespace_of(prefix), local(name)));
        for (const auto &[attribute, value] : attributes)
            if (attribute != "xmlns" && !attribute.starts_with("xmlns:"))
                found(attribute_reference(local(attribute), value));
        if (in.take("/>"))
            close_element();
        else
            in.take(">");
        return true;
    }

    // An attribute's value as parsed: references replaced, white space as spaces.
    bool attribute_value(std::string_view literal, std::string &value, int depth) {
        for (std::size_t at = 0; at < literal.size();) {
            const char c = literal[at];
            if (c == '<')
                return false;
            if (c != '&') {
                value += is_space(c) ? ' ' : c;
                ++at;
                continue;
            }
            const std::size_t end = literal.find(';', at);
            if (end == std::string_view::npos)
                return false;
            const std::string_view name = literal.substr(at + 1, end - at - 1);
            at = end + 1;
            if (name.starts_with('#')) {
                if (!append_code_point(name.substr(1), value))
                    return false;
            } else if (const char *character = predefined(name)) {
                value += character;
            } else if (!is_name(name)) {
                return false;
            } else {
                const auto entity = entities_.find(std::string(name));
                if (entity == entities_.end()) {
                    if (!external_subset_)
                        return false;
                } else if (entity->second.external || depth >= deepest_entities ||
                           !expanding(entity->second.value) ||
                           !attribute_value(entity->second.value, value, depth + 1)) {
                    return false;
                }
            }
        }
        return true;
    }

    std::string_view namespace_of(const std::string &prefix) const {
        const auto bound = bindings_.find(prefix);
        if (bound == bindings_.end() || bound->second.empty())
            return "";
        return bound->second.back();
    }

    static std::string_view local(std::string_view name) {
        const std::size_t colon = name.find(':');
        return colon == std::string_view::npos ? name : name.substr(colon + 1);
    }

    void close_element() {
        for (const std::string &prefix : open_.back().prefixes)
            bindings_[prefix].pop_back();
        open_.pop_back();
    }

    // What each part of the document refers to outside it, in search order.
    std::vector<std::string> found_{""};
    std::size_t part_ = 0;
    std::map<std::string, Entity> entities_;
    // Each prefix's namespaces, the innermost last ("" the default's).
    std::map<std::string, std::vector<std::string>> bindings_;
    std::vector<Open> open_;
    std::size_t budget_;
    int entity_depth_ = 0;
    bool external_subset_ = false;
    bool doctype_seen_ = false;
    bool root_seen_ = false;
};

} // namespace

bool scanned_svg_is_self_contained(std::string_view document, std::string &reference) {
    Scan scan(document.size());
    const bool well_formed = scan.document(document);
    reference = well_formed ? scan.reference() : "";
    return well_formed && reference.empty();
}

} // namespace user_art

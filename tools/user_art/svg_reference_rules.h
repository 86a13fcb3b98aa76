// What in an SVG document refers outside it, taken one part of the parsed
// document at a time, and the line that refuses it: the desktop's reader
// (libxml2) and the web page's scan of the bytes ask the same questions
// here. Each gives the reference as the refusal names it, or "" when the
// part stays inside the document: a fragment ("#id") or data carried in the
// reference itself ("data:...").
#pragma once

#include <string>
#include <string_view>

namespace user_art {

// An entity declared in the document type: an external one, by its system
// identifier, or an internal one's replacement text.
std::string entity_reference(bool external, std::string_view system_id, std::string_view content);

// A processing instruction: a style sheet is fetched from elsewhere.
std::string instruction_reference(std::string_view target, std::string_view content);

// Text or CDATA, as in a style sheet: url(...) and @import.
std::string text_reference(std::string_view text);

// An element by its namespace and local name: XInclude names another file.
std::string element_reference(std::string_view namespace_uri, std::string_view local_name);

// An attribute by its local name, with its value as parsed.
std::string attribute_reference(std::string_view local_name, std::string_view value);

// The refusal of an SVG document: one that refers outside itself, or (with
// `reference` empty) one that is not well-formed.
std::string svg_problem(const std::string &reference);

} // namespace user_art

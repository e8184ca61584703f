#pragma once
// A Body as the tool's stable JSON: every field under its model name, in model order.

#include <nlohmann/json.hpp>

#include <string>

#include "body/body.h"

namespace quill::tool {

using Json = nlohmann::ordered_json;

// 8-bit bytes kept as bytes: each becomes the code point of the same value, so the ASCII dump
// writes a byte above 127 as \u00XX.
Json ByteString(const std::string& bytes);
Json BodyToJson(const Body& body);
Json ColourSpecToJson(const ColourSpec& colour);

// One line of JSON, ASCII only; non-finite numbers are written as null.
std::string DumpJson(const Json& json);

}  // namespace quill::tool

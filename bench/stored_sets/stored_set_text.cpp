#include "bench/stored_sets/stored_set_text.h"

#include <stdexcept>

namespace tolvane::bench {

namespace {

constexpr std::size_t kSlack = 4096;  // room for the closing lines

std::string Reserved(std::size_t bytes) {
  std::string text;
  text.reserve(bytes + kSlack);
  return text;
}

std::string ManyControls(std::size_t bytes) {
  std::string text = Reserved(bytes);
  text += "{";
  for (unsigned i = 0; text.size() < bytes; ++i) {
    const std::string n = std::to_string(i);
    text += i == 0 ? "\n" : ",\n";
    text += "  \"Tolvane" + n +
            "\": {\n"
            "    \"Font\": {\n"
            "      \"Name\": \"MS Sans Serif\",\n"
            "      \"Size\": 8.25,\n"
            "      \"Bold\": false,\n"
            "      \"Italic\": false,\n"
            "      \"Underline\": false,\n"
            "      \"Strikethrough\": false,\n"
            "      \"Weight\": 400,\n"
            "      \"Charset\": 0\n"
            "    },\n"
            "    \"Max\": " +
            std::to_string(100 + i % 1000) +
            ",\n"
            "    \"Min\": 1,\n"
            "    \"Value\": " +
            std::to_string(1 + i % 100) +
            ",\n"
            "    \"Enabled\": false,\n"
            "    \"Increment\": 5,\n"
            "    \"ForeColor\": 255,\n"
            "    \"BackColor\": 65535\n"
            "  }";
  }
  text += "\n}";
  return text;
}

std::string ManyKeys(std::size_t bytes) {
  std::string text = Reserved(bytes);
  text += "{\n  \"Tolvane1\": {\n    \"Max\": 100";
  for (unsigned i = 0; text.size() < bytes; ++i)
    text += ",\n    \"Key" + std::to_string(i) + "\": " + std::to_string(i % 10000);
  text += ",\n    \"Value\": 50\n  }\n}";
  return text;
}

std::string LargeFontName(std::size_t bytes) {
  std::string text = Reserved(bytes);
  text += "{\n  \"Tolvane1\": {\n    \"Font\": {\n      \"Name\": \"";
  text.append(bytes > text.size() ? bytes - text.size() : 0, 'A');
  text +=
      "\",\n      \"Size\": 8.25,\n      \"Bold\": false,\n      \"Italic\": false,\n"
      "      \"Underline\": false,\n      \"Strikethrough\": false,\n      \"Weight\": 400,\n"
      "      \"Charset\": 0\n    },\n    \"Max\": 100\n  }\n}";
  return text;
}

std::string LargeArray(std::size_t bytes) {
  std::string text = Reserved(bytes);
  text += "{\n  \"Tolvane1\": {\n    \"Max\": 100,\n    \"Samples\": [";
  for (unsigned i = 0; text.size() < bytes; ++i) {
    if (i > 0) text += ", ";
    text += std::to_string(i % 100000);
  }
  text += "],\n    \"Value\": 50\n  }\n}";
  return text;
}

}  // namespace

SetShape ShapeNamed(std::string_view name) {
  if (name == "controls") return SetShape::kManyControls;
  if (name == "keys") return SetShape::kManyKeys;
  if (name == "font") return SetShape::kLargeFontName;
  if (name == "array") return SetShape::kLargeArray;
  throw std::invalid_argument("no stored-set shape named " + std::string(name));
}

const char* ShapeName(SetShape shape) {
  switch (shape) {
    case SetShape::kManyControls:
      return "controls";
    case SetShape::kManyKeys:
      return "keys";
    case SetShape::kLargeFontName:
      return "font";
    case SetShape::kLargeArray:
      break;
  }
  return "array";
}

const char* ShapeTitle(SetShape shape) {
  switch (shape) {
    case SetShape::kManyControls:
      return "many controls";
    case SetShape::kManyKeys:
      return "one control, many keys";
    case SetShape::kLargeFontName:
      return "one large font name";
    case SetShape::kLargeArray:
      break;
  }
  return "one large array";
}

std::string StoredSetText(SetShape shape, std::size_t bytes) {
  switch (shape) {
    case SetShape::kManyControls:
      return ManyControls(bytes);
    case SetShape::kManyKeys:
      return ManyKeys(bytes);
    case SetShape::kLargeFontName:
      return LargeFontName(bytes);
    case SetShape::kLargeArray:
      break;
  }
  return LargeArray(bytes);
}

}  // namespace tolvane::bench

// SPDX-License-Identifier: MIT
#include "packs/readers/xml_tree.h"

#include <expat.h>

#include <limits>
#include <memory>

namespace emoconv {
namespace {

constexpr std::size_t kDepthLimit = 256;

struct Builder {
  XML_Parser parser = nullptr;
  XmlTree tree;
  std::vector<std::size_t> open;  // the path from the root to the element being read
  bool entities = false;
  bool too_deep = false;
  bool too_many = false;
};

void Stop(Builder& builder) { XML_StopParser(builder.parser, XML_FALSE); }

void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
  Builder& builder = *static_cast<Builder*>(data);
  if (builder.open.size() >= kDepthLimit) {
    builder.too_deep = true;
    Stop(builder);
    return;
  }
  if (builder.tree.elements.size() >= kPackObjectLimit) {
    builder.too_many = true;
    Stop(builder);
    return;
  }
  const std::size_t index = builder.tree.elements.size();
  XmlTree::Element& element = builder.tree.elements.emplace_back();
  element.name = name;
  for (std::size_t i = 0; attributes[i] != nullptr; i += 2) {
    element.attributes.emplace_back(attributes[i], attributes[i + 1]);
  }
  element.line = XML_GetCurrentLineNumber(builder.parser);
  element.parent = builder.open.empty() ? index : builder.open.back();
  if (!builder.open.empty()) builder.tree.elements[builder.open.back()].children.push_back(index);
  builder.open.push_back(index);
}

void XMLCALL OnEnd(void* data, const XML_Char*) {
  Builder& builder = *static_cast<Builder*>(data);
  if (!builder.open.empty()) builder.open.pop_back();
}

void XMLCALL OnText(void* data, const XML_Char* text, int length) {
  Builder& builder = *static_cast<Builder*>(data);
  if (!builder.open.empty()) {
    builder.tree.elements[builder.open.back()].text.append(text, static_cast<std::size_t>(length));
  }
}

void XMLCALL OnEntity(void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                      const XML_Char*, const XML_Char*, const XML_Char*) {
  Builder& builder = *static_cast<Builder*>(data);
  builder.entities = true;
  Stop(builder);
}

}  // namespace

std::optional<std::string_view> XmlTree::Element::Attribute(std::string_view attribute) const {
  for (const auto& [key, value] : attributes) {
    if (key == attribute) return value;
  }
  return std::nullopt;
}

std::optional<XmlTree> ParseXml(std::string_view bytes, const std::string& file,
                                PackReading& reading) {
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    reading.Fail(PackFailure::Kind::kTooLarge, file);
    return std::nullopt;
  }
  std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> parser(XML_ParserCreate(nullptr),
                                                                 &XML_ParserFree);
  if (!parser) throw std::bad_alloc();
  Builder builder;
  builder.parser = parser.get();
  XML_SetUserData(parser.get(), &builder);
  XML_SetElementHandler(parser.get(), &OnStart, &OnEnd);
  XML_SetCharacterDataHandler(parser.get(), &OnText);
  XML_SetEntityDeclHandler(parser.get(), &OnEntity);
  XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);
  const XML_Status status =
      XML_Parse(parser.get(), bytes.data(), static_cast<int>(bytes.size()), XML_TRUE);
  const std::size_t line = XML_GetCurrentLineNumber(parser.get());
  if (builder.entities) {
    reading.Fail(PackFailure::Kind::kEntities, file, line);
    return std::nullopt;
  }
  if (builder.too_deep) {
    reading.Fail(PackFailure::Kind::kBrokenFile, file, line, "elements nested too deep");
    return std::nullopt;
  }
  if (builder.too_many) {
    reading.Fail(PackFailure::Kind::kBrokenFile, file, line, "more elements than a pack needs");
    return std::nullopt;
  }
  if (status != XML_STATUS_OK || builder.tree.elements.empty()) {
    reading.Fail(PackFailure::Kind::kBrokenFile, file, line,
                 XML_ErrorString(XML_GetErrorCode(parser.get())));
    return std::nullopt;
  }
  return std::move(builder.tree);
}

}  // namespace emoconv

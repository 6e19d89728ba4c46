// SPDX-License-Identifier: MIT
#include "packs/readers/xml_tree.h"

#include <absl/container/flat_hash_set.h>
#include <expat.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "packs/readers/xml_encodings.h"

namespace emoconv {
namespace {

constexpr std::size_t kDepthLimit = 256;
/// Different names of elements and attributes. Expat keeps each name it meets in tables whose
/// cost grows with their size (some 2 us and 80 bytes a name); the formats need a few dozen.
constexpr std::size_t kNameLimit = 10'000;
/// Expat is handed the file a piece at a time, so that it never holds a copy of all of it. A
/// token longer than a piece is scanned again with each piece that follows; pieces of 1 MiB
/// keep that to a few times the token.
constexpr std::size_t kPieceSize = std::size_t{1} << 20;
/// A text buffer of an element that ended is kept for the next at its depth, up to this size.
constexpr std::size_t kKeptTextCapacity = std::size_t{64} << 10;

// What expat may allocate in the parse under way on this thread. Expat's allocator takes no
// argument to carry it: a unique attribute name or element type costs expat some 80 bytes,
// and an element with a million attributes tens of megabytes before any handler is called.
thread_local std::size_t expat_budget = 0;

/// Each block expat asks for carries its size in front, so that a free gives it back.
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* ExpatMalloc(std::size_t size) {
  if (size > expat_budget || size > SIZE_MAX - kHeader) return nullptr;
  auto* block = static_cast<unsigned char*>(std::malloc(kHeader + size));
  if (block == nullptr) return nullptr;
  expat_budget -= size;
  *reinterpret_cast<std::size_t*>(block) = size;
  return block + kHeader;
}

void ExpatFree(void* pointer) {
  if (pointer == nullptr) return;
  unsigned char* block = static_cast<unsigned char*>(pointer) - kHeader;
  expat_budget += *reinterpret_cast<std::size_t*>(block);
  std::free(block);
}

void* ExpatRealloc(void* pointer, std::size_t size) {
  if (pointer == nullptr) return ExpatMalloc(size);
  unsigned char* block = static_cast<unsigned char*>(pointer) - kHeader;
  const std::size_t old_size = *reinterpret_cast<std::size_t*>(block);
  if (size > old_size && size - old_size > expat_budget) return nullptr;
  if (size > SIZE_MAX - kHeader) return nullptr;
  auto* moved = static_cast<unsigned char*>(std::realloc(block, kHeader + size));
  if (moved == nullptr) return nullptr;
  expat_budget = expat_budget + old_size - size;
  *reinterpret_cast<std::size_t*>(moved) = size;
  return moved + kHeader;
}

const XML_Memory_Handling_Suite kBudgetedMemory = {&ExpatMalloc, &ExpatRealloc, &ExpatFree};

}  // namespace

/// Builds the tree from expat's calls. Names and attributes go to the strings as each element
/// starts; an element's text is gathered apart (its children may come between its pieces) and
/// goes there when it ends.
struct XmlTreeBuilder {
  enum class Refusal {
    kNone,
    kEntities,
    kAttributeList,
    kTooDeep,
    kTooMany,
    kTooManyNames,
    kEncoding
  };

  struct OpenElement {
    std::uint32_t index;
    std::uint32_t last_child;
  };

  XML_Parser parser = nullptr;
  XmlTree tree;
  std::vector<OpenElement> open;   // the path from the root to the element being read
  std::vector<std::string> texts;  // the text so far of each open element, by depth
  std::size_t objects = 0;         // elements and attributes
  absl::flat_hash_set<std::string> names;
  Refusal refusal = Refusal::kNone;
  std::string encoding;  // the one declared and refused

  void Refuse(Refusal why) {
    refusal = why;
    XML_StopParser(parser, XML_FALSE);
  }

  XmlTree::Span Store(std::string_view text) {
    const XmlTree::Span span{static_cast<std::uint32_t>(tree.strings_.size()),
                             static_cast<std::uint32_t>(text.size())};
    tree.strings_.append(text);
    return span;
  }

  void Start(const XML_Char* name, const XML_Char** attributes) {
    if (open.size() >= kDepthLimit) return Refuse(Refusal::kTooDeep);
    std::size_t count = 0;
    while (attributes[2 * count] != nullptr) ++count;
    objects += 1 + count;
    if (objects > kPackObjectLimit) return Refuse(Refusal::kTooMany);
    for (std::size_t i = 0; i <= count; ++i) {
      names.emplace(i == 0 ? name : attributes[2 * i - 2]);
    }
    if (names.size() > kNameLimit) return Refuse(Refusal::kTooManyNames);
    const auto index = static_cast<std::uint32_t>(tree.nodes_.size());
    XmlTree::Node& node = tree.nodes_.emplace_back();
    node.name = Store(name);
    node.line = static_cast<std::uint32_t>(XML_GetCurrentLineNumber(parser));
    node.first_attribute = static_cast<std::uint32_t>(tree.attributes_.size());
    for (std::size_t i = 0; i < count; ++i) {
      const XmlTree::Span key = Store(attributes[2 * i]);
      tree.attributes_.push_back({key, Store(attributes[2 * i + 1])});
    }
    if (!open.empty()) {
      OpenElement& parent = open.back();
      if (parent.last_child == XmlTree::kNone) {
        tree.nodes_[parent.index].first_child = index;
      } else {
        tree.nodes_[parent.last_child].next_sibling = index;
      }
      parent.last_child = index;
    }
    open.push_back({index, XmlTree::kNone});
    if (texts.size() < open.size()) texts.emplace_back();
  }

  void End() {
    if (open.empty()) return;
    std::string& text = texts[open.size() - 1];
    tree.nodes_[open.back().index].text = Store(text);
    text.clear();
    if (text.capacity() > kKeptTextCapacity) std::string().swap(text);
    open.pop_back();
  }

  void Text(std::string_view piece) {
    if (!open.empty()) texts[open.size() - 1].append(piece);
  }
};

namespace {

XmlTreeBuilder& BuilderOf(void* data) { return *static_cast<XmlTreeBuilder*>(data); }

void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
  BuilderOf(data).Start(name, attributes);
}

void XMLCALL OnEnd(void* data, const XML_Char*) { BuilderOf(data).End(); }

void XMLCALL OnText(void* data, const XML_Char* text, int length) {
  BuilderOf(data).Text(std::string_view(text, static_cast<std::size_t>(length)));
}

void XMLCALL OnEntity(void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                      const XML_Char*, const XML_Char*, const XML_Char*) {
  BuilderOf(data).Refuse(XmlTreeBuilder::Refusal::kEntities);
}

// Expat gives each element the defaults of its attribute list, walking the whole list for each:
// a list of a million attributes would make every element cost a million steps.
void XMLCALL OnAttributeList(void* data, const XML_Char*, const XML_Char*, const XML_Char*,
                             const XML_Char*, int) {
  BuilderOf(data).Refuse(XmlTreeBuilder::Refusal::kAttributeList);
}

int XMLCALL OnUnknownEncoding(void* data, const XML_Char* name, XML_Encoding* info) {
  const std::array<char16_t, 256>* table = EightBitXmlEncoding(name);
  if (table == nullptr) {
    XmlTreeBuilder& builder = BuilderOf(data);
    builder.refusal = XmlTreeBuilder::Refusal::kEncoding;
    builder.encoding = name;
    return XML_STATUS_ERROR;
  }
  for (std::size_t byte = 0; byte < table->size(); ++byte) info->map[byte] = (*table)[byte];
  info->data = nullptr;
  info->convert = nullptr;
  info->release = nullptr;
  return XML_STATUS_OK;
}

}  // namespace

std::string_view XmlTree::Element::name() const { return tree_->View(tree_->nodes_[index_].name); }

std::string_view XmlTree::Element::text() const { return tree_->View(tree_->nodes_[index_].text); }

std::size_t XmlTree::Element::line() const { return tree_->nodes_[index_].line; }

std::optional<std::string_view> XmlTree::Element::Attribute(std::string_view attribute) const {
  const std::uint32_t end = index_ + 1 < tree_->nodes_.size()
                                ? tree_->nodes_[index_ + 1].first_attribute
                                : static_cast<std::uint32_t>(tree_->attributes_.size());
  for (std::uint32_t i = tree_->nodes_[index_].first_attribute; i < end; ++i) {
    if (tree_->View(tree_->attributes_[i].name) == attribute) {
      return tree_->View(tree_->attributes_[i].value);
    }
  }
  return std::nullopt;
}

XmlTree::Children XmlTree::Element::children() const {
  return Children(*tree_, tree_->nodes_[index_].first_child);
}

XmlTree::Children::iterator& XmlTree::Children::iterator::operator++() {
  index_ = tree_->nodes_[index_].next_sibling;
  return *this;
}

std::optional<XmlTree> ParseXml(std::string_view bytes, const std::string& file,
                                PackReading& reading) {
  // The strings held stay within 32-bit offsets: at most three bytes of UTF-8 a byte read.
  if (bytes.size() > kPackDefinitionFileLimit) {
    reading.Fail(PackFailure::Kind::kTooLarge, file);
    return std::nullopt;
  }
  // A token as long as the file (an attribute's value, a comment) takes expat up to four
  // times its length: the buffer it grows in, doubled, the one before, a copy of the value.
  expat_budget = 4 * bytes.size() + (std::size_t{4} << 20);
  std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> parser(
      XML_ParserCreate_MM(nullptr, &kBudgetedMemory, nullptr), &XML_ParserFree);
  if (!parser) throw std::bad_alloc();
  XmlTreeBuilder builder;
  builder.parser = parser.get();
  XML_SetUserData(parser.get(), &builder);
  XML_SetElementHandler(parser.get(), &OnStart, &OnEnd);
  XML_SetCharacterDataHandler(parser.get(), &OnText);
  XML_SetEntityDeclHandler(parser.get(), &OnEntity);
  XML_SetAttlistDeclHandler(parser.get(), &OnAttributeList);
  XML_SetUnknownEncodingHandler(parser.get(), &OnUnknownEncoding, &builder);
  XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);
  XML_Status status = XML_STATUS_OK;
  std::size_t at = 0;
  do {
    const std::size_t size = std::min(kPieceSize, bytes.size() - at);
    const bool last = at + size == bytes.size();
    status = XML_Parse(parser.get(), bytes.data() + at, static_cast<int>(size),
                       last ? XML_TRUE : XML_FALSE);
    at += size;
  } while (status == XML_STATUS_OK && at < bytes.size());
  const std::size_t line = XML_GetCurrentLineNumber(parser.get());
  using Refusal = XmlTreeBuilder::Refusal;
  switch (builder.refusal) {
    case Refusal::kEntities:
      reading.Fail(PackFailure::Kind::kEntities, file, line);
      return std::nullopt;
    case Refusal::kAttributeList:
      reading.Fail(PackFailure::Kind::kBrokenFile, file, line,
                   "an attribute list declared, which a pack has no need of");
      return std::nullopt;
    case Refusal::kTooDeep:
      reading.Fail(PackFailure::Kind::kBrokenFile, file, line, "elements nested too deep");
      return std::nullopt;
    case Refusal::kTooMany:
      reading.Fail(PackFailure::Kind::kBrokenFile, file, line,
                   "more elements and attributes than a pack needs");
      return std::nullopt;
    case Refusal::kTooManyNames:
      reading.Fail(PackFailure::Kind::kBrokenFile, file, line,
                   "more different names than a pack needs");
      return std::nullopt;
    case Refusal::kEncoding:
      reading.Fail(PackFailure::Kind::kRefusedEncoding, file, line, builder.encoding);
      return std::nullopt;
    case Refusal::kNone:
      break;
  }
  if (status != XML_STATUS_OK && XML_GetErrorCode(parser.get()) == XML_ERROR_NO_MEMORY) {
    reading.Fail(PackFailure::Kind::kBrokenFile, file, line,
                 "more names and attributes than a pack needs");
    return std::nullopt;
  }
  if (status != XML_STATUS_OK || builder.objects == 0) {
    reading.Fail(PackFailure::Kind::kBrokenFile, file, line,
                 XML_ErrorString(XML_GetErrorCode(parser.get())));
    return std::nullopt;
  }
  return std::move(builder.tree);
}

}  // namespace emoconv

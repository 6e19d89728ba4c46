// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "packs/model/pack_reading.h"

namespace emoconv {

/// An XML document of a pack as a plain tree, held compactly: every name, attribute and text
/// in one string, each element a small record linked to its first child and next sibling by
/// 32-bit indices. A document of 16 MiB takes at most a few times its size.
class XmlTree {
 public:
  class Children;

  /// One element of the tree: a small handle, valid while the tree lives.
  class Element {
   public:
    std::string_view name() const;
    /// The character data directly inside it, joined.
    std::string_view text() const;
    std::size_t line() const;
    /// The value of the attribute `attribute`, or nothing.
    std::optional<std::string_view> Attribute(std::string_view attribute) const;
    /// Its child elements, in document order.
    Children children() const;

   private:
    friend class XmlTree;
    Element(const XmlTree& tree, std::uint32_t index) : tree_(&tree), index_(index) {}
    const XmlTree* tree_;
    std::uint32_t index_;
  };

  /// The child elements of one element, for a range-based for.
  class Children {
   public:
    class iterator {
     public:
      using iterator_category = std::forward_iterator_tag;
      using value_type = Element;
      using difference_type = std::ptrdiff_t;
      using pointer = void;
      using reference = Element;
      Element operator*() const { return Element(*tree_, index_); }
      iterator& operator++();
      bool operator==(const iterator& other) const { return index_ == other.index_; }
      bool operator!=(const iterator& other) const { return index_ != other.index_; }

     private:
      friend class Children;
      iterator(const XmlTree& tree, std::uint32_t index) : tree_(&tree), index_(index) {}
      const XmlTree* tree_;
      std::uint32_t index_;
    };
    iterator begin() const { return iterator(*tree_, first_); }
    iterator end() const { return iterator(*tree_, kNone); }

   private:
    friend class Element;
    Children(const XmlTree& tree, std::uint32_t first) : tree_(&tree), first_(first) {}
    const XmlTree* tree_;
    std::uint32_t first_;
  };

  /// The root element.
  Element root() const { return Element(*this, 0); }

 private:
  friend struct XmlTreeBuilder;
  static constexpr std::uint32_t kNone = UINT32_MAX;

  /// A piece of `strings_`.
  struct Span {
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
  };
  struct Node {
    Span name;
    Span text;
    std::uint32_t first_attribute = 0;  ///< its attributes run to the next element's first
    std::uint32_t line = 0;
    std::uint32_t first_child = kNone;
    std::uint32_t next_sibling = kNone;
  };
  struct AttributeSpans {
    Span name;
    Span value;
  };

  std::string_view View(Span span) const {
    return std::string_view(strings_).substr(span.offset, span.size);
  }

  std::string strings_;
  // Deques grow without moving what they hold: no moment holds the old and the new copy.
  std::deque<Node> nodes_;
  std::deque<AttributeSpans> attributes_;
};

/// Parses an XML file of a pack with expat, from UTF-8, UTF-16, ISO-8859-1, ISO-8859-2 or
/// Windows-1250 (as the file declares) to UTF-8. Refused: a document that declares another
/// encoding (`kRefusedEncoding`), any entity (`kEntities`: none is expanded, no external one
/// resolved) or an attribute list (whose defaults every element would repeat); one nested
/// deeper than 256, holding more than `kPackObjectLimit` elements and attributes together, or
/// whose names and attributes take expat more memory than a few times the file's size.
/// Gives nothing, with the failure in `reading`, when the XML is refused or broken.
std::optional<XmlTree> ParseXml(std::string_view bytes, const std::string& file,
                                PackReading& reading);

}  // namespace emoconv

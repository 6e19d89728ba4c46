// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "packs/model/pack_reading.h"

namespace emoconv {

/// An XML document of a pack as a plain tree: elements in document order, each with its
/// attributes, its own text and its line.
struct XmlTree {
  struct Element {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string text;  ///< the character data directly inside it, joined
    std::size_t line = 0;
    std::size_t parent = 0;  ///< index of the parent; the root is its own parent
    std::vector<std::size_t> children;

    /// The value of the attribute `name`, or nothing.
    std::optional<std::string_view> Attribute(std::string_view attribute) const;
  };
  /// [0] is the root element. A deque grows without moving what it holds: a million
  /// elements take half the time they would in a vector.
  std::deque<Element> elements;
};

/// Parses an XML file of a pack with expat. A document that declares any entity is refused
/// (no entity is expanded, no external one resolved), and so is one nested deeper than 256 or
/// holding more than `kPackObjectLimit` elements.
/// Gives nothing, with the failure in `reading`, when the XML is broken.
std::optional<XmlTree> ParseXml(std::string_view bytes, const std::string& file,
                                PackReading& reading);

}  // namespace emoconv

// SPDX-License-Identifier: MIT
// Names 100,000 pictures of packs that are hard on the namer (all of one name, names that are
// one stem once cut, names beyond ASCII) and makes names of a million bytes safe, and prints
// how long each took.
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/one_core.h"
#include "packs/model/safe_names.h"

namespace {

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string Repeat(std::string_view text, std::size_t times) {
  std::string repeated;
  repeated.reserve(text.size() * times);
  for (std::size_t i = 0; i < times; ++i) repeated += text;
  return repeated;
}

std::string Utf8(char32_t c) {
  std::string bytes;
  if (c < 0x800) {
    bytes += static_cast<char>(0xC0 | (c >> 6));
  } else {
    bytes += static_cast<char>(0xE0 | (c >> 12));
    bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  }
  bytes += static_cast<char>(0x80 | (c & 0x3F));
  return bytes;
}

void NamePaths(const char* what, const std::vector<std::string>& paths, bool code_page) {
  const auto start = std::chrono::steady_clock::now();
  emoconv::PictureNamer namer(code_page);
  namer.Reserve("emotki.lst");
  std::size_t renamed = 0;
  for (const std::string& path : paths) {
    namer.NameOf(path);
    renamed += namer.Renamed(path) ? 1 : 0;
  }
  std::printf("%-40s %7zu names %7zu renamed  %.3f s\n", what, paths.size(), renamed,
              SecondsSince(start));
}

}  // namespace

int main() {
  emoconv::bench::StayOnThisCore();
  constexpr int kPictures = 100'000;
  std::vector<std::string> one_name, distinct, polish, one_stem;
  for (int i = 0; i < kPictures; ++i) {
    const std::string n = std::to_string(i);
    one_name.push_back("folder" + n + "/smile.gif");
    distinct.push_back("smile" + n + ".gif");
    polish.push_back("źdźbło żółwia " + n + ".gif");
  }
  // 60 bytes each, all alike in the first 57, each twice: every second copy is numbered on
  // the stem of 57 bytes.
  for (char32_t c = 0x800; one_stem.size() < kPictures; ++c) {
    const std::string name = Repeat("s", 57) + Utf8(c);
    one_stem.push_back("one/" + name);
    one_stem.push_back("two/" + name);
  }
  NamePaths("all of one name", one_name, false);
  NamePaths("all different", distinct, false);
  NamePaths("Polish, for the code page", polish, true);
  NamePaths("one stem once cut", one_stem, false);

  const std::pair<const char*, std::string> long_names[] = {
      {"a million letters", Repeat("a", 1'000'000)},
      {"a million bytes of no UTF-8", Repeat("\xFF", 1'000'000)},
      {"a million bytes of marks", "a" + Repeat("\u0301\u0316", 250'000)},
      {"a million bytes of Tibetan vowels", Repeat("\u0F73", 333'333)},
  };
  for (const auto& [what, name] : long_names) {
    for (const bool code_page : {false, true}) {
      const auto start = std::chrono::steady_clock::now();
      const std::string safe = emoconv::SafeFileName(name, code_page);
      std::printf("%-40s %s %zu bytes  %.3f s\n", what, code_page ? "code page" : "UTF-8    ",
                  safe.size(), SecondsSince(start));
    }
  }
  return 0;
}

// SPDX-License-Identifier: MIT
// Any bytes in as a pack's archive (zip, tar, tar.gz), unpacked within the real bounds, read as
// the pack found in it and checked: nothing may crash, leak or pass a bound, and no file may
// lead out of the pack. The pictures are only looked for: picture_fuzzer opens pictures.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "packs/check/pack_check.h"
#include "packs/pipeline/open_pack.h"

namespace {

using namespace emoconv;

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  PackFailure failure;
  const std::optional<OpenedPack> opened =
      OpenArchiveBytes(bytes, "pack.zip", std::nullopt, failure);
  if (!opened) {
    Require(failure.file == "pack.zip");
    return 0;
  }
  std::size_t total = 0;
  std::string previous;
  const std::vector<std::string> names = opened->files->List();
  Require(names.size() <= kPackEntryLimit);
  for (const std::string& name : names) {
    Require(!name.empty() && name.front() != '/' && name.size() <= kPackPathLimit);
    Require(("/" + name + "/").find("/../") == std::string::npos);
    Require(previous.empty() || previous < name);  // sorted, each once
    previous = name;
    const PackFiles::Read read = opened->files->ReadFile(name, kPackDefinitionFileLimit);
    Require(read.result == PackFiles::Read::Result::kRead);
    total += read.bytes.size();
  }
  Require(total <= kPackTotalSizeLimit);
  // Entries left out are named up to a bound, the rest counted.
  Require(opened->skipped.size() <= kPackSkippedNamed + 2);

  const PackReading reading = ReadPack(*opened);
  if (reading.failure) return 0;
  const CheckedPack checked = CheckPack(reading, *opened->files, PackCheckOptions());
  Require(checked.pack.emoticons.size() == checked.sources.size());
  return 0;
}

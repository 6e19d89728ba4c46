// SPDX-License-Identifier: MIT
#include "packs/output/pack_output.h"

#include "fileio/new_folder.h"
#include "fileio/output_file.h"

namespace emoconv {
namespace {

// Records the kind, the path and the errno in `failure` and returns false, so that each failing
// branch can end with one `return Fail(...)`.
bool Fail(PackOutputFailure& failure, PackOutputFailure::Kind kind, const std::string& path,
          int number) {
  failure.kind = kind;
  failure.path = path;
  failure.number = number;
  return false;
}

/// The failure a pack's caller knows for one of the new folder.
PackOutputFailure::Kind KindOf(fileio::NewFolderFailure::Kind kind) {
  using Kind = fileio::NewFolderFailure::Kind;
  // Both "not empty" and "not a folder" mean something already stands at the name, so both become
  // kFolderNotEmpty. kNone, kNotOwned and kCreate fall through to kCreate below.
  switch (kind) {
    case Kind::kNotEmpty:
    case Kind::kNotAFolder:
      return PackOutputFailure::Kind::kFolderNotEmpty;
    case Kind::kBadName:
    case Kind::kWrite:
      return PackOutputFailure::Kind::kWrite;
    case Kind::kNone:
    case Kind::kNotOwned:
    case Kind::kCreate:
      break;
  }
  return PackOutputFailure::Kind::kCreate;
}

}  // namespace

bool WriteNewFolder(const WrittenPack& pack, const std::string& folder, PackOutputFailure& failure,
                    fileio::NewFolder::Sync sync) {
  fileio::NewFolder output(sync);
  bool written = output.Begin(folder);
  // Files are added in pack order, and the loop stops at the first Add that fails.
  for (auto file = pack.files.begin(); written && file != pack.files.end(); ++file) {
    written = output.Add(file->path, file->bytes);
  }
  // Commit runs only when Begin and every Add have succeeded. Otherwise the folder's own failure
  // record is translated.
  if (written && output.Commit()) return true;
  const fileio::NewFolderFailure& why = output.failure();
  return Fail(failure, KindOf(why.kind), why.path, why.number);
}

bool WriteWholeFile(const std::string& bytes, const std::string& path, PackOutputFailure& failure) {
  fileio::OutputFile output;
  if (!output.Open(path)) {
    return Fail(failure, PackOutputFailure::Kind::kCreate, path, output.error().number);
  }
  // A failed Write or Commit is reported as kCreate or kWrite according to the step its error
  // names.
  if (!output.Write(bytes) || !output.Commit()) {
    return Fail(failure,
                output.error().step == fileio::FileError::Step::kCreate
                    ? PackOutputFailure::Kind::kCreate
                    : PackOutputFailure::Kind::kWrite,
                path, output.error().number);
  }
  return true;
}

}  // namespace emoconv

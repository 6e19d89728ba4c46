// SPDX-License-Identifier: MIT
#include "ui/pack_session.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>

#include "ui/command_failure.h"
#include "ui/list_file.h"

PackSession::PackSession() = default;

PackSession::~PackSession() = default;

QString PackSession::PictureFolder() const {
  if (shown_) return shown_->picture_folder;
  // With no pack shown, the pictures are looked up beside the list file that Memo1 was loaded
  // from; with nothing loaded the folder is empty.
  return loaded_path_.isEmpty() ? QString() : ListFolder(loaded_path_);
}

QString PackSession::SourceOf(const QString& folder) const {
  const auto found = source_of_folder_.find(folder);
  return found == source_of_folder_.end() ? QString() : found->second;
}

void PackSession::NoteSource(const QString& folder, const QString& source) {
  if (folder.isEmpty() || source.isEmpty()) return;
  // try_emplace keeps the first source noted for a folder. Noting the same source again changes
  // nothing, but a different one clears it. An empty entry differs from any later source, so it
  // stays empty until Clear, and SourceOf gives an empty text.
  const auto [found, fresh] = source_of_folder_.try_emplace(folder, source);
  // Two lists of one folder: the folder names them both.
  if (!fresh && found->second != source) found->second.clear();
}

std::optional<QString> PackSession::PackPictureOf(int line) const {
  if (!shown_ || shown_->generated) return std::nullopt;
  const auto& pictures = shown_->line_pictures;
  // The binary search needs line_pictures sorted by line, as RunPackJob sorts them. A line missing
  // from the list gives an empty path, not nothing, so the caller does not guess a picture from
  // the line's text.
  const auto found = std::lower_bound(pictures.begin(), pictures.end(), line,
                                      [](const auto& entry, int at) { return entry.first < at; });
  if (found == pictures.end() || found->first != line) return QString();
  return QDir(shown_->picture_folder).filePath(found->second);
}

QString PackSession::BeginOpening() {
  // Private to the user: the pictures come from strangers, and the folder from nobody else.
  auto folder =
      std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/emoconv-pack-XXXXXX"));
  if (!folder->isValid()) {
    throw CommandFailure(QCoreApplication::translate(
                             "PackSession", "Cannot make a folder for the pack's pictures: %1")
                             .arg(folder->errorString()));
  }
  const QString path = folder->path();
  // Owning the QTemporaryDir keeps its folder on disk until Clear or CommandEnded drops it.
  folders_.push_back(std::move(folder));
  opening_ = true;
  return path;
}

void PackSession::Loaded(const QString& path, const PackShown* pack) {
  loaded_path_ = path;
  // Each load forgets the shown pack; only a load that a pack opening led to shows a pack again.
  shown_.reset();
  if (opening_ && pack) {
    // Which of Memo1's lines name which picture comes at the conversion's end (Converted).
    shown_.emplace();
    shown_->path = pack->path;
    shown_->format = pack->format;
    shown_->generated = pack->generated;
    shown_->copy_folder = pack->copy_folder;
    shown_->picture_folder = pack->picture_folder;
    NoteSource(pack->picture_folder, pack->path);
  } else if (!path.isEmpty()) {
    NoteSource(ListFolder(path), path);
  }
  // Once Memo1 has taken the pack, CommandEnded no longer drops the folder.
  opening_ = false;
}

void PackSession::Converted(PackShown pack) {
  if (!shown_) return;
  shown_->line_pictures = std::move(pack.line_pictures);
  shown_->picture_folder = std::move(pack.picture_folder);
  NoteSource(shown_->picture_folder, shown_->path);
}

void PackSession::Memo1Changed() {
  if (shown_) shown_->line_pictures.clear();
}

void PackSession::CommandEnded() {
  if (!opening_) return;
  // BeginOpening pushed this folder last, and nothing has loaded it.
  folders_.pop_back();
  opening_ = false;
}

void PackSession::Clear() {
  loaded_path_.clear();
  source_of_folder_.clear();
  shown_.reset();
  folders_.clear();
}

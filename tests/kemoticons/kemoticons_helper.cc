// SPDX-License-Identifier: MIT
// Reads and writes emoticon themes with KDE's KEmoticons (KDE Frameworks 5, Qt 5), so that the
// tests can hold emoconv's packs against a reader and a writer that others wrote. Built apart
// from the rest of the tree: it links Qt 5 and nothing of emoconv.
//
//   kemoticons_helper read THEME_FOLDER
//     Prints the theme as KEmoticons loads it, emoticons sorted by picture:
//       emoticon PICTURE      (the path KEmoticons found, relative to THEME_FOLDER)
//       bytes HEX             (the picture file's bytes)
//       text TEXT             (each text in KEmoticons' order)
//   kemoticons_helper write FORMAT THEME_FOLDER
//     Makes a new theme of FORMAT (kde, pidgin, adium, xmpp) with KEmoticons' own writer, one
//     emoticon for each line "PICTURE_PATH<TAB>TEXTS" of standard input, the picture copied in.
//
// THEME_FOLDER must be ROOT/emoticons/NAME: KEmoticons finds themes and their pictures only
// under its data folders, so ROOT becomes the only one.
#include <KEmoticons>
#include <KEmoticonsProvider>
#include <KPluginFactory>
#include <KPluginMetaData>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextCodec>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

/// UTF-8 of `text` on one line: a backslash, a control character and a lone surrogate (what a
/// 16-bit cut of a code point leaves) written as escapes, so that each shows.
QByteArray EscapedText(const QString& text) {
  QByteArray out;
  for (int i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      out += text.mid(i, 2).toUtf8();
      ++i;
    } else if (c.isSurrogate()) {
      out += "\\u" + QByteArray::number(c.unicode(), 16).toUpper();
    } else if (c == QLatin1Char('\\')) {
      out += "\\\\";
    } else if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
      out += "\\x" + QByteArray::number(c.unicode(), 16).rightJustified(2, '0').toUpper();
    } else {
      out += QString(c).toUtf8();
    }
  }
  return out;
}

/// Points KEmoticons' data folders (and its configuration and cache) at ROOT of
/// ROOT/emoticons/NAME; gives false when `folder` is not so placed.
bool UseThemeRoot(const QString& folder) {
  const QDir themes = QFileInfo(folder).absoluteDir();
  if (themes.dirName() != QLatin1String("emoticons")) return false;
  QDir root = themes;
  root.cdUp();
  const QByteArray path = QFile::encodeName(root.absolutePath());
  qputenv("XDG_DATA_HOME", path);
  // The system's folders stay after ROOT: the MIME database the XMPP writer names types by.
  const QByteArray system = qgetenv("XDG_DATA_DIRS");
  qputenv("XDG_DATA_DIRS",
          path + ':' + (system.isEmpty() ? "/usr/local/share:/usr/share" : system));
  qputenv("XDG_CONFIG_HOME", path + "/config");
  qputenv("XDG_CACHE_HOME", path + "/cache");
  return true;
}

int Read(const QString& folder) {
  KEmoticons emoticons;
  const KEmoticonsTheme theme = emoticons.theme(QFileInfo(folder).fileName());
  if (theme.isNull()) {
    std::fprintf(stderr, "KEmoticons found no theme in %s\n", qPrintable(folder));
    return 1;
  }
  const QHash<QString, QStringList> map = theme.emoticonsMap();
  QStringList pictures = map.keys();
  std::sort(pictures.begin(), pictures.end());
  const QDir base(folder);
  QByteArray out;
  for (const QString& picture : pictures) {
    QFile file(picture);
    if (!file.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "cannot read %s\n", qPrintable(picture));
      return 1;
    }
    out += "emoticon " + base.relativeFilePath(picture).toUtf8() + '\n';
    out += "bytes " + file.readAll().toHex() + '\n';
    for (const QString& text : map.value(picture)) out += "text " + EscapedText(text) + '\n';
  }
  std::fwrite(out.constData(), 1, static_cast<size_t>(out.size()), stdout);
  return 0;
}

int Write(const QString& format, const QString& folder) {
  const QVector<KPluginMetaData> plugins = KPluginMetaData::findPlugins(
      QStringLiteral("kf5/emoticonsthemes"),
      [&](const KPluginMetaData& data) { return QFileInfo(data.fileName()).baseName() == format; });
  if (plugins.isEmpty()) {
    std::fprintf(stderr, "no KEmoticons plugin for %s\n", qPrintable(format));
    return 1;
  }
  const auto factory = KPluginFactory::loadFactory(plugins.first());
  if (!factory) {
    std::fprintf(stderr, "%s\n", qPrintable(factory.errorString));
    return 1;
  }
  const std::unique_ptr<KEmoticonsProvider> provider(
      factory.plugin->create<KEmoticonsProvider>(nullptr));
  if (!provider) return 1;
  const QString definition_file =
      plugins.first().rawData().value(QStringLiteral("X-KDE-EmoticonsFileName")).toString();

  // newTheme() writes an empty theme under the first data folder; loadTheme() then takes it
  // in, as an application editing a theme does, so that addEmoticon() has a document.
  provider->setThemeName(QFileInfo(folder).fileName());
  provider->newTheme();
  if (!provider->loadTheme(folder + QLatin1Char('/') + definition_file)) {
    std::fprintf(stderr, "KEmoticons did not make a %s theme\n", qPrintable(format));
    return 1;
  }
  QTextStream in(stdin);
  in.setCodec("UTF-8");
  for (QString line; in.readLineInto(&line);) {
    const int tab = line.indexOf(QLatin1Char('\t'));
    if (tab < 0) continue;
    if (!provider->addEmoticon(line.left(tab), line.mid(tab + 1), KEmoticonsProvider::Copy)) {
      std::fprintf(stderr, "KEmoticons did not add %s\n", qPrintable(line));
      return 1;
    }
  }
  provider->saveTheme();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool read = argc == 3 && qstrcmp(argv[1], "read") == 0;
  const bool write = argc == 4 && qstrcmp(argv[1], "write") == 0;
  const QString folder = QFile::decodeName(argv[argc - 1]);
  if ((!read && !write) || !UseThemeRoot(folder)) {
    std::fprintf(stderr,
                 "usage: kemoticons_helper read ROOT/emoticons/NAME\n"
                 "       kemoticons_helper write kde|pidgin|adium|xmpp ROOT/emoticons/NAME\n");
    return 2;
  }
  // KEmoticons sizes each picture with a QPixmap, which needs a GUI application; no display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The Pidgin plugin reads and writes `theme` in the locale's encoding; Pidgin's is UTF-8.
  QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
  QGuiApplication application(argc, argv);
  return read ? Read(folder) : Write(QString::fromUtf8(argv[2]), folder);
}

// SPDX-License-Identifier: MIT
#include "packs/writers/html_sheet.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include "tests/pack_test_files.h"

namespace emoconv {
namespace {

// Reads the file in binary mode, so every byte is kept as it is.
std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Steps one byte past each match, so overlapping matches count too: "aaa" holds "aa" twice.
std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// A pack with what a sheet must show: an animated GIF, a PNG, a missing picture, a file that is
// no picture, texts that HTML would read as markup, Polish letters, an emoji and a blank.
Pack TrickyPack() {
  Pack pack;
  pack.info = {"Sheet <test> & \"co\"", "Me", "", ""};
  // blink.gif serves two emoticons, so the page must still embed its bytes only once; gone.gif has
  // no file at all.
  pack.emoticons = {
      {{":)", "<b>bold</b>", "a & b"}, "blink.gif", {"theme", 6, {}}, false},
      {{"\"quoted\"", "żółw", "\xF0\x9F\x98\x80"}, "still.png", {"theme", 7, {}}, false},
      {{":("}, "gone.gif", {"theme", 8, {}}, false},
      {{"  two blanks"}, "notes.gif", {"theme", 9, {}}, true},
      {{";)"}, "blink.gif", {"theme", 10, {}}, false},
  };
  return pack;
}

// gone.gif is left out on purpose, and notes.gif holds a script tag instead of picture bytes, so
// it must be shown as not a picture and its contents must never reach the page as markup.
MemoryPackFiles TrickyFiles() {
  const std::string data = std::string(EMOCONV_TEST_DATA_DIR) + "/packs/";
  return MemoryPackFiles({{"blink.gif", ReadWhole(data + "blink.gif")},
                          {"still.png", ReadWhole(data + "still.png")},
                          {"notes.gif", "<script>alert(1)</script>"}});
}

// The finding lists follow the emoticons by position: none for the first, one for the second and
// one for the third; "<here>" checks that finding texts are escaped as well.
std::vector<std::vector<std::string>> TrickyFindings() {
  return {{},
          {"text \"\xF0\x9F\x98\x80\" cannot be stored in Windows-1250"},
          {"picture \"gone.gif\" is missing <here>"}};
}

TEST(HtmlSheet, EscapesEveryTextAndEmbedsEachPictureOnce) {
  GifHeaderInspector inspector;
  const std::string page = HtmlSheet(TrickyPack(), TrickyFiles(), inspector, TrickyFindings());
  EXPECT_NE(page.find("<title>Sheet &lt;test&gt; &amp; &quot;co&quot;</title>"), std::string::npos);
  EXPECT_NE(page.find("<code>&lt;b&gt;bold&lt;/b&gt;</code>"), std::string::npos);
  EXPECT_NE(page.find("<code>a &amp; b</code>"), std::string::npos);
  EXPECT_NE(page.find("<code>&quot;quoted&quot;</code>"), std::string::npos);
  EXPECT_NE(page.find("<code>\xC5\xBC\xC3\xB3\xC5\x82w</code>"), std::string::npos);
  EXPECT_NE(page.find("<code>  two blanks</code>"), std::string::npos);
  EXPECT_NE(page.find("is missing &lt;here&gt;"), std::string::npos);
  EXPECT_EQ(page.find("<script"), std::string::npos);
  EXPECT_EQ(page.find("<b>"), std::string::npos);
  // blink.gif is used by two emoticons but appears as a data URI once, so each picture is embedded
  // a single time.
  EXPECT_EQ(Count(page, "data:image/gif;base64,"), 1u) << "two emoticons, one picture";
  EXPECT_EQ(Count(page, "data:image/png;base64,"), 1u);
  EXPECT_NE(page.find("width=\"16\" height=\"16\""), std::string::npos);
  EXPECT_NE(page.find("width=\"24\" height=\"20\""), std::string::npos);
  // No http or https address anywhere means the page loads nothing from the network.
  EXPECT_EQ(page.find("http:"), std::string::npos) << "nothing is fetched";
  EXPECT_EQ(page.find("https:"), std::string::npos);
}

TEST(HtmlSheet, DoubtfulPicturesComeFirstInPackOrder) {
  GifHeaderInspector inspector;
  const std::string page = HtmlSheet(TrickyPack(), TrickyFiles(), inspector, TrickyFindings());
  const std::size_t still = page.find(">still.png<");
  const std::size_t gone = page.find(">gone.gif<");
  const std::size_t blink = page.find(">blink.gif<");
  const std::size_t notes = page.find(">notes.gif<");
  // Only blink.gif is asserted present; if another name were missing, its npos position would make
  // the order checks below fail.
  ASSERT_NE(blink, std::string::npos);
  // A picture that cannot be shown is doubtful without a finding too.
  EXPECT_LT(still, gone);
  EXPECT_LT(gone, notes);
  // still.png and gone.gif carry findings and notes.gif cannot be shown, so all three sit before
  // the "Without findings" heading, in pack order, and blink.gif after it.
  EXPECT_LT(notes, page.find("<h2>Without findings</h2>"));
  EXPECT_LT(page.find("<h2>Without findings</h2>"), blink);
  EXPECT_NE(page.find(">missing<"), std::string::npos);
  EXPECT_NE(page.find(">not a picture<"), std::string::npos);
}

TEST(HtmlSheet, ControlCharactersAndBrokenUtf8StayVisibleText) {
  // A newline becomes a visible U+000A label, the invalid byte 0xFF becomes the replacement
  // character's UTF-8 bytes, and a single quote becomes &#39;.
  EXPECT_EQ(HtmlEscaped("a\nb\xFF'"), "a<span class=\"control\">U+000A</span>b\xEF\xBF\xBD&#39;");
}

// Runs the sheet in a real browser: every picture loads (none is broken), every text shows. A
// copy of the page carries a small script that writes what it found into the page, and the
// browser prints the page as it stands after loading. The screenshot stays in the build folder
// for a person to look at.
TEST(HtmlSheet, ShowsEveryPictureAndTextInABrowser) {
  const char* browser = std::getenv("EMOCONV_BROWSER");
  const std::string chromium = browser ? browser : "chromium";
  GifHeaderInspector inspector;
  const std::string page = HtmlSheet(TrickyPack(), TrickyFiles(), inspector, TrickyFindings());

  // One folder per process id keeps parallel runs apart; removing it first clears what an earlier
  // run with the same id left.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("emoconv-sheet-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "profile");
  // The probe copy relaxes the page's content policy so its inline script may run, which needs the
  // page to contain "default-src 'none';"; sheet.html keeps the page unchanged for the screenshot.
  std::string probe = std::regex_replace(page, std::regex("default-src 'none';"),
                                         "default-src 'none'; script-src 'unsafe-inline';");
  // The script is inserted just before "</body>", which the page must contain; after loading it
  // writes the image count, the broken images (incomplete or zero width) and the text length onto
  // the body as data attributes, so they appear in the dumped DOM.
  probe.replace(probe.find("</body>"), 0,
                "<script>window.addEventListener('load', () => {"
                " const images = Array.from(document.images);"
                " document.body.dataset.images = images.length;"
                " document.body.dataset.broken ="
                "  images.filter(i => !i.complete || i.naturalWidth === 0).length;"
                " document.body.dataset.text = document.body.innerText.length; });</script>");
  std::ofstream(folder / "sheet.html", std::ios::binary) << page;
  std::ofstream(folder / "probe.html", std::ios::binary) << probe;

  // The virtual time budget gives the page time to load and the script time to run before the DOM
  // is dumped; the profile folder keeps the browser off the user's own profile.
  const std::string flags =
      " --headless --no-sandbox --disable-gpu --no-first-run --disable-background-networking"
      " --disable-component-update --disable-sync --virtual-time-budget=3000 --user-data-dir=" +
      (folder / "profile").string() + " ";
  const std::string dom = (folder / "dom.html").string();
  const std::string shot = std::string(EMOCONV_TEST_OUTPUT_DIR) + "/sheet.png";
  // ulimit caps what the browser may write, and timeout stops a browser that hangs; the dumped DOM
  // goes to dom.html.
  const std::string run = "ulimit -f 100000; timeout 120 " + chromium + flags +
                          "--dump-dom file://" + (folder / "probe.html").string() + " > " + dom +
                          " 2>/dev/null";
  // system gives 0 only when the shell exits 0, so a missing or failing browser ends the test with
  // the command shown.
  ASSERT_EQ(std::system(run.c_str()), 0) << "the browser did not run: " << run;
  const std::string shoot = "ulimit -f 100000; timeout 120 " + chromium + flags +
                            "--window-size=900,1000 --screenshot=" + shot + " file://" +
                            (folder / "sheet.html").string() + " > /dev/null 2>&1";
  // EXPECT rather than ASSERT, so the DOM checks below still run if only the screenshot fails.
  EXPECT_EQ(std::system(shoot.c_str()), 0);

  const std::string shown = ReadWhole(dom);
  EXPECT_NE(shown.find("data-images=\"2\""), std::string::npos) << shown.substr(0, 2000);
  EXPECT_NE(shown.find("data-broken=\"0\""), std::string::npos);
  // Quotes stand bare in the dumped DOM while < and & stay escaped, so each text is looked for in
  // the form the browser writes it.
  for (const char* text : {"&lt;b&gt;bold&lt;/b&gt;", "a &amp; b", "\"quoted\"",
                           "\xC5\xBC\xC3\xB3\xC5\x82w", "two blanks", ":(", ";)"}) {
    EXPECT_NE(shown.find(text), std::string::npos) << text;
  }
  // More than 1000 bytes shows a real picture was written; the screenshot stays in the output
  // folder while the scratch folder is removed.
  EXPECT_GT(std::filesystem::file_size(shot), 1000u);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace emoconv

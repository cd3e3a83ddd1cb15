/*
 * Checks the two language file readers, the 8-bit one with /[Name]/ headers and the UTF-16 one
 * with [Name] headers, along with the lookups and the fixed texts added after loading. Both
 * readers fill the shared TextTable indexed by section, id and language, and LanguageNames,
 * LastLanguageIndex and MaxTextId carry over between them, so a UTF-16 file loaded after an 8-bit
 * one continues its languages. Each case writes its file into a directory from MakeTempDir, and
 * SetUp clears all tables and selects language 0. Lookups go through RawText, which returns the
 * stored text, or GetText, which also resolves the \r escape.
 */
#include "app/LanguageTexts.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "app/ProgramGlobals.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/support/TestEnv.h"
#include "tests/support/Utf16Bytes.h"

namespace {

// Wraps RawText in std::string so EXPECT_EQ compares contents.
std::string Text(int s, int id, int lang) { return RawText(s, id, lang); }


std::string Write8(const std::string& content) {
  return qvtest::WriteFile(qvtest::MakeTempDir("lng") + "QUORVEX.LNG", content);
}
// Utf16Bytes turns the text into bytes before writing; both helpers return the written path for
// the loaders.
std::string Write16(const std::u16string& content) {
  return qvtest::WriteFile(qvtest::MakeTempDir("lng") + "QUORVEX.LNG2", Utf16Bytes(content));
}

class LanguageTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetLanguageTexts();
    SetLanguage(0);
  }
};

TEST_F(LanguageTexts, EightBitFileFollowsEveryLineRule) {
  // Each line pins one rule of the 8-bit reader: text before the first header, remark lines and
  // lines with section 10, id 600 or a non-numeric section are dropped, blanks and tabs between
  // fields are free, and section 0 is accepted.
  const std::string file =
      "1 1 \"before any header\"\r\n"
      "   /[Deutsch]/\r\n"
      "* a remark without quotes\r\n"
      "1      5      \"Hallo Welt\"   \r\n"
      "\t1\t6\t\"a \"b\" c\"\r\n"           // four quotes: first to last
      "1 7 \"kept\"\n"
      "1 7 \"\"\n"                          // nothing between the quotes: skipped
      "1 7 \"single quote\n"                // one quote: skipped
      "0 9 \"section zero\"\n"
      "10 1 \"section ten\"\n"
      "1 600 \"id too large\"\n"
      "x 3 \"not a number\"\n"
      "2 3 \"Gr\xF6\xDF" "e\"\n"            // Windows-1252 bytes
      "/[English]/\n"
      "1 5 \"Hello world\"\n";
  LoadLanguageFile8(Write8(file));
  ASSERT_EQ(LastLanguageIndex, 1);
  EXPECT_EQ(LanguageNames[0], "Deutsch");
  EXPECT_EQ(LanguageNames[1], "English");
  // The line before any header had no language to go to.
  EXPECT_EQ(Text(1, 1, 0), "");
  EXPECT_EQ(Text(1, 5, 0), "Hallo Welt");
  EXPECT_EQ(Text(1, 6, 0), "a \"b\" c");
  // The empty pair and the single-quote line left the earlier "kept" in place.
  EXPECT_EQ(Text(1, 7, 0), "kept");
  EXPECT_EQ(Text(0, 9, 0), "section zero");
  EXPECT_EQ(Text(1, 599, 0), "");
  EXPECT_EQ(Text(2, 3, 0), "Größe");
  EXPECT_EQ(Text(1, 5, 1), "Hello world");
  // No UTF-16 file was read, so its language index stays at -1.
  EXPECT_EQ(LastLng2Index, -1);
}

TEST_F(LanguageTexts, EightBitHeaderNameIsCutByTheLastBracketOrSlash) {
  LoadLanguageFile8(Write8("/[Francais]\n/[Espa\xF1ol]/  \n"));
  ASSERT_EQ(LastLanguageIndex, 1);
  EXPECT_EQ(LanguageNames[0], "Francai");  // p - 4 characters, p at the "]"
  EXPECT_EQ(LanguageNames[1], "Español");
}

TEST_F(LanguageTexts, EightBitLineLongerThanOneReadContinuesAsAFurtherLine) {
  std::string first = "1 8 \"";
  // Padding to 189 characters, the length of one read, ends the read just before "1 9"; that part
  // holds only the opening quote and is dropped, and the rest is parsed as a line of its own.
  first += std::string(189 - first.size(), 'x');
  LoadLanguageFile8(Write8("/[Deutsch]/\n" + first + "1 9 \"tail\"\n"));
  EXPECT_EQ(Text(1, 8, 0), "");  // its first read holds a single quote
  EXPECT_EQ(Text(1, 9, 0), "tail");
}

// The highest id of a section over both files; sections without texts stay at 0.
TEST_F(LanguageTexts, MaxTextIdIsTheHighestIdOfEitherFile) {
  // Id 3 of section 1, read after id 7, does not lower its highest id, and section 2 with only id
  // 0 stays at 0.
  LoadLanguageFile8(Write8("/[Deutsch]/\n1 0 \"a\"\n1 7 \"b\"\n2 0 \"c\"\n3 4 \"d\"\n1 3 \"late\"\n"));
  EXPECT_EQ(MaxTextId[1], 7);
  EXPECT_EQ(MaxTextId[2], 0);
  EXPECT_EQ(MaxTextId[3], 4);
  // The UTF-16 file may put the quote right after the id; its id 2 keeps section 1 at 7, while ids
  // 250 and 9 raise sections 3 and 5.
  LoadLanguageFile16(Write16(u"\uFEFF[English]\n1      2\"low\"\n3      250\"high\"\n5      9\"only here\"\n"));
  EXPECT_EQ(MaxTextId[1], 7);
  EXPECT_EQ(MaxTextId[3], 250);
  EXPECT_EQ(MaxTextId[5], 9);
  EXPECT_EQ(MaxTextId[4], 0);
  ResetLanguageTexts();
  EXPECT_EQ(MaxTextId[3], 0);
}

TEST_F(LanguageTexts, Utf16FileFollowsEveryLineRule) {
  const std::u16string file =
      u"\uFEFF[English]\r\n"
      u"1      5\"Hello\"\r\n"
      u"1 6 \"a \"b\" c\"\n"                  // four quotes: first to second
      u"1 7 \"earlier\"\n"
      u"1 7 \"\"\n"                           // empty pair: stored empty
      u"0 8 \"section zero\"\n"
      u"1a 9 \"letter in section\"\n"
      u"ab 10 \"no digit\"\n"
      u"1\n"                                  // ends before a blank
      u"1 11 no quotes\n"
      u"2 12 \"Gr\u00F6\u00DFe \u20AC\"\n"
      u"[Deutsch] comment\n"
      u"1 5 \"Hallo\"\n";
  LoadLanguageFile16(Write16(file));
  ASSERT_EQ(LastLanguageIndex, 1);
  ASSERT_EQ(LastLng2Index, 1);
  EXPECT_EQ(LanguageNames[0], "English");
  // This file brought both languages, so Deutsch is index 1 in both lists; text after "]" on a
  // header line is ignored.
  EXPECT_EQ(Lng2LanguageNames[1], "Deutsch");
  EXPECT_EQ(Text(1, 5, 0), "Hello");
  // Unlike the 8-bit reader, four quotes keep the text up to the second quote, and an empty pair
  // overwrites "earlier" with an empty text.
  EXPECT_EQ(Text(1, 6, 0), "a ");
  EXPECT_EQ(Text(1, 7, 0), "");
  // This reader stores nothing under section 0, and the line without a digit left nothing there
  // either.
  EXPECT_EQ(Text(0, 8, 0), "");
  // A section field such as 1a is read up to the letter.
  EXPECT_EQ(Text(1, 9, 0), "letter in section");
  EXPECT_EQ(Text(0, 10, 0), "");
  EXPECT_EQ(Text(1, 11, 0), "");
  // Characters beyond Latin-1 survive, as the euro sign shows.
  EXPECT_EQ(Text(2, 12, 0), "Größe €");
  EXPECT_EQ(Text(1, 5, 1), "Hallo");
}

TEST_F(LanguageTexts, Utf16TextsBeforeItsFirstHeaderGoToTheLastEightBitLanguage) {
  // With no language loaded at all, a UTF-16 text before any header is dropped.
  LoadLanguageFile16(Write16(u"1 1 \"no language yet\"\n"));
  EXPECT_EQ(Text(1, 1, 0), "");  // no language at all: ignored

  LoadLanguageFile8(Write8("/[Deutsch]/\n/[English]/\n"));
  // Now two 8-bit languages exist, so the headerless line goes to language 1, and Polski becomes
  // language 2 overall and 0 in the UTF-16 list.
  LoadLanguageFile16(Write16(u"\uFEFF1 2 \"orphan\"\n[Polski\n1 3 \"tekst\"\n"));
  EXPECT_EQ(Text(1, 2, 1), "orphan");
  ASSERT_EQ(LastLanguageIndex, 2);
  EXPECT_EQ(LanguageNames[2], "Polski");  // no "]": the rest of the line
  EXPECT_EQ(Lng2LanguageNames[0], "Polski");
  EXPECT_EQ(Text(1, 3, 2), "tekst");
}

TEST_F(LanguageTexts, Utf16LineLongerThanOneReadContinuesAsAFurtherLine) {
  std::u16string first = u"1 8 \"";
  // 499 characters fill one UTF-16 read, giving the same split as in the 8-bit case.
  first += std::u16string(499 - first.size(), u'x');
  LoadLanguageFile16(Write16(u"[English]\n" + first + u"1 9 \"tail\"\n"));
  EXPECT_EQ(Text(1, 8, 0), "");
  EXPECT_EQ(Text(1, 9, 0), "tail");
}

TEST_F(LanguageTexts, A27thLanguageEndsTheFileItStandsIn) {
  std::string file8;
  // Twenty 8-bit languages, 0 to 19, and seven UTF-16 ones go past the 26 that are kept: the
  // UTF-16 list reaches index 5, languages 20 to 25, and the seventh header stops that file.
  for (int i = 0; i < 20; ++i) file8 += "/[L" + std::to_string(i) + "]/\n1 1 \"t" + std::to_string(i) + "\"\n";
  LoadLanguageFile8(Write8(file8));
  std::u16string file16;
  for (int i = 20; i < 27; ++i) {
    const std::string n = std::to_string(i);
    file16 += u"[L" + std::u16string(n.begin(), n.end()) + u"]\n1 1 \"t" + std::u16string(n.begin(), n.end()) + u"\"\n";
  }
  LoadLanguageFile16(Write16(file16));
  EXPECT_EQ(LastLanguageIndex, 25);
  EXPECT_EQ(GetLanguageCount(), 26);
  EXPECT_EQ(LastLng2Index, 5);
  EXPECT_EQ(Text(1, 1, 25), "t25");  // the 27th header's text does not overwrite the 26th
  EXPECT_EQ(LanguageNames[25], "L25");
}

TEST_F(LanguageTexts, GetTextResolvesTheLineBreakEscapeWithoutFallback) {
  // The file stores backslash and r; RawText keeps them, GetText turns them into a carriage
  // return.
  LoadLanguageFile8(Write8("/[Deutsch]/\n1 1 \"eins\\rzwei\\rdrei\"\n1 2 \"nur deutsch\"\n/[English]/\n"));
  EXPECT_EQ(GetText(1, 1), "eins\rzwei\rdrei");
  EXPECT_EQ(RawText(1, 1, 0), "eins\\rzwei\\rdrei");
  SetLanguage(1);
  // Section 10, section -1, id 600 and language 99 all give an empty text, as does a text missing
  // from the selected language.
  EXPECT_EQ(GetText(1, 2), "");  // no fallback to another language
  EXPECT_EQ(GetText(10, 0), "");
  EXPECT_EQ(GetText(1, 600), "");
  EXPECT_EQ(GetText(-1, 0), "");
  SetLanguage(99);
  EXPECT_EQ(GetText(1, 1), "");
}

TEST_F(LanguageTexts, LoadingWithoutFilesLeavesBuildAndUnitTextsOnly) {
  // An empty program directory holds no language file; the stale entry shows that loading clears
  // the table first.
  ExeDir = qvtest::MakeTempDir("empty-program");
  TextTable[1][1][0] = "stale";
  LoadLanguageFiles();
  EXPECT_EQ(GetLanguageCount(), 0);
  EXPECT_EQ(Text(1, 1, 0), "");
  // Only generated texts remain, even at language indexes with no language loaded: seven digits at
  // section 0 id 0, a dd.dd.dddd text at id 1, "4.0/" plus the id 0 text at id 2, and the section
  // 4 units.
  EXPECT_TRUE(std::regex_match(Text(0, 0, 7), std::regex("[0-9]{7}")));
  EXPECT_TRUE(std::regex_match(Text(0, 1, 25), std::regex("[0-9]{2}\\.[0-9]{2}\\.[0-9]{4}")));
  EXPECT_EQ(Text(0, 2, 3), "4.0/" + Text(0, 0, 3));
  EXPECT_EQ(Text(4, 81, 0), "mm");
}

TEST_F(LanguageTexts, UnitAndBuildTextsReplaceWhatTheFilesBrought) {
  ExeDir = qvtest::MakeTempDir("program");
  // The loader finds the file in the resources folder under ExeDir.
  qvtest::WriteFile(ExeDir + "resources/QUORVEX.LNG",
                    "/[Deutsch]/\n0 0 \"file build\"\n0 3 \"own\"\n4 80 \"mm pro Umdrehung\"\n4 86 \"eigene\"\n");
  LoadLanguageFiles();
  // Section 0 id 0 is overwritten by the generated text, while id 3 and section 4 id 86 keep the
  // file's texts.
  EXPECT_NE(Text(0, 0, 0), "file build");
  EXPECT_EQ(Text(0, 3, 0), "own");
  EXPECT_EQ(Text(4, 86, 0), "eigene");
  const struct {
    int id;
    const char* text;
  } units[] = {{80, "mm/U"}, {81, "mm"}, {82, "mm/s"}, {83, "mm/min"}, {84, "inch"},
               {85, "inch/min"}, {295, "°"}, {296, "°/s"}, {297, "°/min"}, {298, "°/U"}};
  // Unit ids 80 to 85 and 295 to 298 of section 4 get fixed texts in languages 0, 13 and 25,
  // whether or not the file brought a language there.
  for (const auto& u : units)
    for (int lang : {0, 13, 25}) EXPECT_EQ(Text(4, u.id, lang), u.text) << u.id << " in " << lang;
}

TEST_F(LanguageTexts, BrandNameReplacesTheProductNameOnceInSectionsOneToNine) {
  // With OEM mode 2 every occurrence of the product name in sections 1 to 9 is replaced, matched
  // with case, while section 0 is left as it is.
  LoadLanguageFile8(Write8("/[Deutsch]/\n0 5 \"Quorvex build\"\n1 1 \"Quorvex und Quorvex\"\n"
                           "9 599 \"quorvex Quorvexx\"\n"));
  ParamTable[P::OEM].value = 2;
  ApplyOemBrandName();
  EXPECT_EQ(Text(1, 1, 0), "Talvio CNC und Talvio CNC");
  EXPECT_EQ(Text(9, 599, 0), "quorvex Talvio CNCx");  // letter case matters
  EXPECT_EQ(Text(0, 5, 0), "Quorvex build");
  ParamTable[P::OEM].value = 3;
  ApplyOemBrandName();  // the table was changed: the first brand is not found again
  EXPECT_EQ(Text(1, 1, 0), "Talvio CNC und Talvio CNC");
}

TEST_F(LanguageTexts, OemModeZeroKeepsTheProductName) {
  LoadLanguageFile8(Write8("/[Deutsch]/\n1 1 \"Quorvex\"\n"));
  ParamTable[P::OEM].value = 0;
  ApplyOemBrandName();
  EXPECT_EQ(Text(1, 1, 0), "Quorvex");
}

TEST_F(LanguageTexts, JapaneseCharsetFollowsTheLanguageNameInAnyCase) {
  LoadLanguageFile8(Write8("/[Deutsch]/\n/[JAPANISCH]/\n"));
  // LanguageCharset follows the current language's name; JAPANISCH in capitals still gives a value
  // different from Deutsch.
  EXPECT_EQ(LanguageCharset(), 1);
  SetLanguage(1);
  EXPECT_EQ(LanguageCharset(), 128);
}

TEST_F(LanguageTexts, DamagedFilesLoadWithoutHarm) {
  std::string junk = "/[Deutsch]/\n";
  // (i × 37) mod 256 over 2000 bytes covers every byte value, line breaks and quotes among them,
  // followed by numbers too large for an int and negative ones.
  for (int i = 0; i < 2000; ++i) junk += static_cast<char>((i * 37) % 256);
  junk += "\n99999999999999999999 99999999999 \"big\"\n-1 -1 \"neg\"\n";
  LoadLanguageFile8(Write8(junk));
  std::u16string junk16 = u"[X]\n";
  for (int i = 0; i < 3000; ++i) junk16 += static_cast<char16_t>((i * 7919) % 65536);
  junk16 += u"\n99999999999999999999 1 \"big\"\n";
  LoadLanguageFile16(Write16(junk16));
  std::string odd = "\xFF";  // a lone byte: no whole code unit
  LoadLanguageFile16(qvtest::WriteFile(qvtest::MakeTempDir("odd") + "x", odd));
  // Deutsch and X are both counted, so the index reaches at least 1; beyond that the case only
  // requires every load to finish.
  EXPECT_GE(LastLanguageIndex, 1);
}

}  // namespace

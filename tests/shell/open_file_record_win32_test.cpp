#include "shell/open_file_record_win32.h"

#include <algorithm>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "shell/wide_text_win32.h"

namespace alocare::shell {
namespace {

// The first `size` characters a text field of the record points to.
std::wstring_view charsAt(const wchar_t* text, std::size_t size) { return {text, size}; }

std::wstring_view whole(const DialogText& text) { return {text.data(), text.size()}; }

text::FixedText<80> titleOf(std::string_view title) {
  text::FixedText<80> text;
  text::storeCString(text.span(), title);
  return text;
}

struct Filled {
  OpenFileInputs inputs;
  OPENFILENAMEW record;
  shell::PathText path;
};

// Fills the record for "Selecteza Fisierul Grupei" with a path buffer of zero bytes, as the
// run hands it over.
void fill(Filled& filled, std::wstring_view currentDirectory) {
  filled.path.chars.fill('\0');
  fillOpenFileRecord(titleOf("Selecteza Fisierul Grupei"), filled.path, currentDirectory,
                     filled.inputs, filled.record);
}

TEST(OpenFileRecord, FieldsOfTheRecord) {
  Filled filled;
  fill(filled, L"C:\\Users\\prof\\alocare");
  const OPENFILENAMEW& record = filled.record;
  // The size of this platform's record: 88 bytes on 32-bit Windows, 152 on 64-bit.
  EXPECT_EQ(record.lStructSize, sizeof(void*) == 8 ? 152u : 88u);
  EXPECT_EQ(record.lStructSize, sizeof(OPENFILENAMEW));
  EXPECT_EQ(record.hwndOwner, nullptr);
  EXPECT_EQ(record.hInstance, nullptr);
  EXPECT_EQ(record.lpstrCustomFilter, nullptr);
  EXPECT_EQ(record.nMaxCustFilter, 0u);
  EXPECT_EQ(record.nFilterIndex, 1u);
  EXPECT_EQ(record.lpstrFile, filled.inputs.path.data());
  EXPECT_EQ(record.nMaxFile, 260u);
  EXPECT_EQ(record.lpstrFileTitle, nullptr);
  EXPECT_EQ(record.nMaxFileTitle, 0u);
  EXPECT_EQ(record.Flags, 0x800u);
  EXPECT_EQ(record.Flags, static_cast<DWORD>(OFN_PATHMUSTEXIST));
  EXPECT_EQ(record.nFileOffset, 0u);
  EXPECT_EQ(record.nFileExtension, 0u);
  EXPECT_EQ(record.lCustData, 0);
  EXPECT_EQ(record.lpfnHook, nullptr);
  EXPECT_EQ(record.lpTemplateName, nullptr);
  EXPECT_EQ(record.pvReserved, nullptr);
  EXPECT_EQ(record.dwReserved, 0u);
  EXPECT_EQ(record.FlagsEx, 0u);

  EXPECT_EQ(record.lpstrTitle, filled.inputs.title.data());
  EXPECT_EQ(charsAt(record.lpstrTitle, 27), std::wstring_view(L"Selecteza Fisierul Grupei\0 ", 27));
  EXPECT_EQ(record.lpstrDefExt, filled.inputs.defaultExtension.data());
  EXPECT_EQ(charsAt(record.lpstrDefExt, 5), std::wstring_view(L"dat\0 ", 5));
  EXPECT_EQ(record.lpstrInitialDir, filled.inputs.initialDirectory.data());
  EXPECT_EQ(record.lpstrFilter, filled.inputs.filterList.data());
  // The dialog opens with an empty file name field, and the caller's buffer is as it was.
  EXPECT_EQ(whole(filled.inputs.path), std::wstring(260, L'\0'));
  EXPECT_EQ(filled.path.view(), std::string(kPathBytes, '\0'));
}

TEST(OpenFileRecord, FilterListOfFourRowsIn95Characters) {
  Filled filled;
  fill(filled, L"C:\\alocare");
  const std::wstring_view filters = whole(filled.inputs.filterList);
  EXPECT_EQ(filters.substr(0, 95),
            std::wstring_view(L"Data Files (*.dat)\0*.dat\0Text Files (*.txt)\0*.txt\0"
                              L"Fortran Files\0*.f90;*.f\0All files (*.*)\0*.*\0\0",
                              95));
  EXPECT_EQ(filters.substr(95), std::wstring(260 - 95, L' '));
  // Read as the dialog reads it: pairs of texts up to the empty one.
  std::wstring rows;
  for (const wchar_t* part = filled.record.lpstrFilter; *part != L'\0';) {
    const std::wstring_view shown = part;
    part += shown.size() + 1;
    const std::wstring_view pattern = part;
    part += pattern.size() + 1;
    rows += std::wstring(shown) + L" -> " + std::wstring(pattern) + L"\n";
  }
  EXPECT_EQ(rows,
            L"Data Files (*.dat) -> *.dat\n"
            L"Text Files (*.txt) -> *.txt\n"
            L"Fortran Files -> *.f90;*.f\n"
            L"All files (*.*) -> *.*\n");
}

TEST(OpenFileRecord, InitialDirectoryIsTheDatFolderBelowTheCurrentDirectory) {
  const std::wstring longest(254, L'd');  // with "\Dat\" and the NUL exactly 260 characters
  struct Case {
    std::wstring current;
    std::wstring expected;  // the characters before the NUL
  };
  const Case cases[] = {
      {L"C:\\Users\\prof\\alocare", L"C:\\Users\\prof\\alocare\\Dat\\"},
      // A folder the ANSI code page cannot name.
      {L"C:\\Examene \u0218tiin\u021be", L"C:\\Examene \u0218tiin\u021be\\Dat\\"},
      // At the root of a drive the separator is added all the same.
      {L"C:\\", L"C:\\\\Dat\\"},
      {L"\\\\server\\share\\grupe", L"\\\\server\\share\\grupe\\Dat\\"},
      // No current directory: the dialog chooses where it opens.
      {L"", L""},
      {longest, longest + L"\\Dat\\"},
      // One character more would not leave room for the NUL: no initial directory rather than
      // a cut one.
      {longest + L"d", L""},
      {std::wstring(259, L'd'), L""},
  };
  for (const Case& c : cases) {
    Filled filled;
    fill(filled, c.current);
    const std::wstring_view directory = whole(filled.inputs.initialDirectory);
    ASSERT_LT(c.expected.size(), directory.size()) << c.current.size();
    EXPECT_EQ(directory.substr(0, c.expected.size() + 1), c.expected + L'\0') << c.current.size();
    EXPECT_EQ(std::wstring_view(filled.record.lpstrInitialDir), c.expected) << c.current.size();
  }
}

TEST(OpenFileRecord, EveryCallRebuildsTheTexts) {
  Filled filled;
  fill(filled, L"C:\\Users\\prof\\alocare");
  // The second dialog of a run: another title, and no current directory this time.
  fillOpenFileRecord(titleOf("Selecteza Fisierul Seed"), filled.path, L"", filled.inputs,
                     filled.record);
  EXPECT_EQ(whole(filled.inputs.initialDirectory), L'\0' + std::wstring(259, L' '));
  EXPECT_EQ(whole(filled.inputs.title),
            L"Selecteza Fisierul Seed" + (L'\0' + std::wstring(236, L' ')));
}

TEST(OpenFileRecord, TitleWithoutNulIsTakenWhole) {
  text::FixedText<80> title;
  title.chars.fill('T');
  Filled filled;
  fillOpenFileRecord(title, filled.path, L"C:\\", filled.inputs, filled.record);
  EXPECT_EQ(std::wstring_view(filled.record.lpstrTitle), std::wstring(80, L'T'));
}

TEST(OpenFileRecord, TextsOfTheProgramAreGivenInUtf16) {
  Filled filled;
  // A title in UTF-8, and a proposed name in code page 1250 (S with a cedilla).
  text::storeCString(filled.path.span(), "\xaatefan.dat");
  fillOpenFileRecord(titleOf("Grupa \xc8\x98tiin\xc8\x9b" "e"), filled.path, L"C:\\",
                     filled.inputs, filled.record);
  EXPECT_EQ(std::wstring_view(filled.record.lpstrTitle), L"Grupa \u0218tiin\u021be");
  EXPECT_EQ(std::wstring_view(filled.record.lpstrFile), L"\u015etefan.dat");
  EXPECT_EQ(whole(filled.inputs.path).substr(10), std::wstring(250, L'\0'));
}

TEST(OpenFileRecord, ChosenPathComesBackInUtf8) {
  const std::wstring chosen = L"C:\\Examene \u0218tiin\u021be\\Dat\\grupa \u0103\u00ee\u00e2.txt";
  const std::string expected =
      "C:\\Examene \xc8\x98tiin\xc8\x9b" "e\\Dat\\grupa \xc4\x83\xc3\xae\xc3\xa2.txt";
  Filled filled;
  fill(filled, L"C:\\");
  std::copy(chosen.begin(), chosen.end(), filled.inputs.path.begin());
  ASSERT_TRUE(storeChosenPath(filled.inputs, filled.path));
  EXPECT_EQ(text::beforeNul(filled.path.view()), expected);
  EXPECT_EQ(text::fileNameOf(filled.path.view()), expected);
}

// "C:\" and `count` letters outside the basic plane, two UTF-16 units each.
std::wstring surrogatePairs(int count) {
  std::wstring path = L"C:\\";
  for (int i = 0; i < count; ++i) path += L"\xd83d\xde00";
  return path;
}

TEST(OpenFileRecord, EveryPathOfTheDialogsFieldComesBackWhole) {
  // Windows counts a path's characters in UTF-16 units: 259 of them fit the dialog's field,
  // whatever bytes their UTF-8 takes (a folder named with letters of two or three bytes).
  const std::wstring cases[] = {
      L"C:\\" + std::wstring(256, L'a'),
      L"C:\\" + std::wstring(129, L'\u0103'),  // 3 + 258 bytes: over 259 bytes, under 260 units
      L"C:\\" + std::wstring(256, L'\u021b'),  // 3 + 512 bytes
      L"C:\\" + std::wstring(256, L'\u20ac'),  // 3 + 768 bytes, the most a field can need
      surrogatePairs(128),                     // 4 bytes for each two units
  };
  for (const std::wstring& chosen : cases) {
    Filled filled;
    fill(filled, L"C:\\");
    std::copy(chosen.begin(), chosen.end(), filled.inputs.path.begin());
    ASSERT_TRUE(storeChosenPath(filled.inputs, filled.path)) << chosen.size();
    EXPECT_EQ(wideTextOf(text::fileNameOf(filled.path.view())), chosen) << chosen.size();
  }
}

}  // namespace
}  // namespace alocare::shell

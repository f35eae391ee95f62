#include "shell/console_chooser.h"

#include <filesystem>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "scratch_folder.h"
#include "shell/files.h"
#include "support/console_fixture.h"

namespace alocare::shell {
namespace {

using testing::ConsoleFixture;
using testing::ScratchFolder;
using testing::writeFile;
namespace fs = std::filesystem;

constexpr std::string_view kHeader =
    " Selecteza Fisierul Grupei\n"
    " Dosar: Dat/\n"
    "   1  grupa.txt\n";
constexpr std::string_view kPrompt = " Numar sau cale (Enter = niciun fisier): ";

struct Choice {
  std::int32_t status = 0;
  std::string path;        // the characters before the NUL byte
  std::string transcript;  // the console as a piped run shows it
};

// A scratch folder as current directory, with "Dat/grupa.txt" unless a test takes it away.
class ConsoleChooserTest : public ::testing::Test {
 protected:
  ConsoleChooserTest() {
    fs::create_directory("Dat");
    writeFile("Dat/grupa.txt", "Grupa 3112\n");
  }

  // Runs the chooser on `input`, its path field holding "vechi" beforehand.
  static Choice choose(std::string_view input) {
    ConsoleFixture console(input, /*echo=*/true);
    text::FixedText<80> title;
    text::storeCString(title.span(), "Selecteza Fisierul Grupei");
    shell::PathText path;
    text::storeCString(path.span(), "vechi");
    Choice choice;
    choice.status = chooseFileAtConsole(console.channel, title, path);
    choice.path = std::string(text::beforeNul(path.view()));
    choice.transcript = console.output();
    return choice;
  }

  ScratchFolder folder_;
};

TEST_F(ConsoleChooserTest, ListsDataFilesSortedAndPicksByNumber) {
  writeFile("Dat/seed.DAT", "");
  writeFile("Dat/Alfa.txt", "");
  writeFile("Dat/note.md", "");
  writeFile("Dat/grupa.rez", "");
  fs::create_directory("Dat/dosar.dat");
  const Choice choice = choose("3\n");
  EXPECT_EQ(choice.status, 1);
  EXPECT_EQ(choice.path, "Dat/seed.DAT");
  EXPECT_EQ(choice.transcript,
            " Selecteza Fisierul Grupei\n"
            " Dosar: Dat/\n"
            "   1  Alfa.txt\n"
            "   2  grupa.txt\n"
            "   3  seed.DAT\n"
            " Numar sau cale (Enter = niciun fisier): 3\n");
}

TEST_F(ConsoleChooserTest, Answers) {
  // A typed name is returned only when the file opens: these are there to be found.
  fs::create_directory("Alt");
  for (const char* name : {"local.dat", "Alt/grupa.dat", "grupa.dat", "grupa.", "2.dat",
                           "99999999999.dat", "cu blanc.txt"}) {
    writeFile(name, "");
  }
  struct Case {
    std::string_view input;
    std::int32_t status;
    std::string_view path;
  };
  const Case cases[] = {
      {"1\n", 1, "Dat/grupa.txt"},
      {"  1 \n", 1, "Dat/grupa.txt"},
      {"Dat/grupa.txt\n", 1, "Dat/grupa.txt"},
      {"\tDat/grupa.txt  \n", 1, "Dat/grupa.txt"},
      {"local.dat\n", 1, "local.dat"},
      {"Dat/lipsa.txt\n", 0, "vechi"},  // refused: the end of input then chooses nothing
      {"\"Dat/grupa.txt\"\n", 1, "Dat/grupa.txt"},  // Explorer's "Copy as path"
      {" \" cu blanc.txt \" \n", 1, "cu blanc.txt"},
      {"\"\"\n", 0, "vechi"},
      {"Alt/grupa\n", 1, "Alt/grupa.dat"},
      {"grupa\n", 1, "grupa.dat"},
      {"grupa.\n", 1, "grupa."},
      {"2\n", 1, "2.dat"},   // not a listed number: a name
      {"01\n", 1, "Dat/grupa.txt"},
      {"99999999999\n", 1, "99999999999.dat"},
      {"\n", 0, "vechi"},
      {"   \n", 0, "vechi"},
      {"\r\n", 0, "vechi"},
      {"", 0, "vechi"},      // end of input
  };
  for (const Case& c : cases) {
    const Choice choice = choose(c.input);
    EXPECT_EQ(choice.status, c.status) << "input '" << c.input << "'";
    EXPECT_EQ(choice.path, c.path) << "input '" << c.input << "'";
  }
}

// Folders and files named with diacritics (S and T with a comma below, a with a breve) are
// listed and found under their UTF-8 names, on every platform.
TEST_F(ConsoleChooserTest, NamesWithDiacriticsAreListedAndTypedInUtf8) {
  const std::string exams = "Examene \xc8\x98tiin\xc8\x9b" "e";
  const std::string group = "grupa \xc4\x83.txt";
  fs::create_directory(pathOf(exams));
  writeFile(pathOf(exams + "/" + group), "");
  writeFile(pathOf("Dat/" + group), "");
  writeFile(pathOf(exams + "/seed \xc8\x9b.dat"), "");
  struct Case {
    std::string input;
    std::string path;
  };
  const Case cases[] = {
      {"1\n", "Dat/" + group},
      {exams + "/" + group + "\n", exams + "/" + group},
      {exams + "/seed \xc8\x9b\n", exams + "/seed \xc8\x9b.dat"},
  };
  for (const Case& c : cases) {
    const Choice choice = choose(c.input);
    EXPECT_EQ(choice.status, 1) << c.input;
    EXPECT_EQ(choice.path, c.path) << c.input;
  }
  EXPECT_EQ(choose("\n").transcript, " Selecteza Fisierul Grupei\n"
                                     " Dosar: Dat/\n"
                                     "   1  " + group + "\n"
                                     "   2  grupa.txt\n" + std::string(kPrompt) + "\n");
  // A missing folder is named as typed.
  const std::string refused = choose("Lipsa \xc8\x9b/g.txt\n\n").transcript;
  EXPECT_NE(refused.find(" Dosarul nu exista: Lipsa \xc8\x9b\n"), std::string::npos);
}

TEST_F(ConsoleChooserTest, AbsolutePathIsReturnedAsTyped) {
  const std::string absolute = (fs::current_path() / "Dat" / "grupa.txt").string();
  const Choice choice = choose(absolute + "\n");
  EXPECT_EQ(choice.status, 1);
  EXPECT_EQ(choice.path, absolute);
}

TEST_F(ConsoleChooserTest, RefusalThenEndOfInputChoosesNothing) {
  const Choice choice = choose("Lipsa/Alta/grupa\n");
  EXPECT_EQ(choice.status, 0);
  EXPECT_EQ(choice.path, "vechi");
  EXPECT_EQ(choice.transcript, std::string(kHeader) + std::string(kPrompt) +
                                   "Lipsa/Alta/grupa\n"
                                   " Dosarul nu exista: Lipsa/Alta\n" +
                                   std::string(kPrompt) + "\n");
}

TEST_F(ConsoleChooserTest, FolderIsRefused) {
  const Choice choice = choose("Dat\n1\n");
  EXPECT_EQ(choice.status, 1);
  EXPECT_EQ(choice.path, "Dat/grupa.txt");
  EXPECT_EQ(choice.transcript, std::string(kHeader) + std::string(kPrompt) +
                                   "Dat\n"
                                   " Este un dosar, nu un fisier: Dat\n" +
                                   std::string(kPrompt) + "1\n");
}

TEST_F(ConsoleChooserTest, PathLongerThan259BytesIsRefused) {
  // With ".dat": 259 bytes, the most the field holds; in a folder, since no file name on disk
  // may take 255 bytes.
  const std::string folder(120, 'd');
  const std::string longest = folder + "/" + std::string(134, 'a');
  fs::create_directory(folder);
  writeFile(longest + ".dat", "");
  Choice choice = choose(longest + "\n");
  EXPECT_EQ(choice.status, 1);
  EXPECT_EQ(choice.path, longest + ".dat");

  choice = choose(longest + "a\n\n");
  EXPECT_EQ(choice.status, 0);
  EXPECT_EQ(choice.path, "vechi");
  EXPECT_EQ(choice.transcript, std::string(kHeader) + std::string(kPrompt) + longest +
                                   "a\n"
                                   " Calea are peste 259 de caractere.\n" +
                                   std::string(kPrompt) + "\n");
}

TEST_F(ConsoleChooserTest, WithoutDataFolderListsCurrentFolder) {
  fs::remove_all("Dat");
  writeFile("b.txt", "");
  writeFile("a.dat", "");
  writeFile("c.rez", "");
  const Choice choice = choose("2\n");
  EXPECT_EQ(choice.status, 1);
  EXPECT_EQ(choice.path, "b.txt");
  EXPECT_EQ(choice.transcript,
            " Selecteza Fisierul Grupei\n"
            " Dosar: ./\n"
            "   1  a.dat\n"
            "   2  b.txt\n"
            " Numar sau cale (Enter = niciun fisier): 2\n");
}

TEST_F(ConsoleChooserTest, EmptyFolderSaysSo) {
  fs::remove("Dat/grupa.txt");
  writeFile("1.dat", "");
  const Choice choice = choose("1\n");
  EXPECT_EQ(choice.status, 1);
  EXPECT_EQ(choice.path, "1.dat");
  EXPECT_EQ(choice.transcript,
            " Selecteza Fisierul Grupei\n"
            " Dosar: Dat/\n"
            " (niciun fisier .dat sau .txt)\n"
            " Numar sau cale (Enter = niciun fisier): 1\n");
}

// A path that names a missing folder or does not open is refused with the reason and asked
// again, as long as it takes; the answers after it are never taken for another question.
TEST_F(ConsoleChooserTest, RefusedPathIsNotedAndAskedAgain) {
  struct Case {
    std::string_view typed;
    std::string_view note;
  };
  const Case cases[] = {
      {"Lipsa/grupa.txt", " Dosarul nu exista: Lipsa"},
      {"Dat/lipsa.txt", " Fisierul nu poate fi citit: Dat/lipsa.txt (fisierul nu exista)"},
      {"lipsa", " Fisierul nu poate fi citit: lipsa.dat (fisierul nu exista)"},
  };
  for (const Case& c : cases) {
    const Choice choice = choose(std::string(c.typed) + "\n\"Dat/grupa.txt\"\n");
    EXPECT_EQ(choice.status, 1) << c.typed;
    EXPECT_EQ(choice.path, "Dat/grupa.txt") << c.typed;
    EXPECT_EQ(choice.transcript, std::string(kHeader) + std::string(kPrompt) +
                                     std::string(c.typed) + "\n" + std::string(c.note) + "\n" +
                                     std::string(kPrompt) + "\"Dat/grupa.txt\"\n");
  }
}

}  // namespace
}  // namespace alocare::shell

// The journal of a record file's buffered overwrites: overwrites that went through it
// leave no journal behind; at the next open a whole journal is finished (a record a
// kill tore, part old and part new, becomes the new one), and one cut short goes with
// nothing of it written; anything else in its place is left alone and refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/record_file.h"
#include "platform/record_journal.h"
#include "support/support.h"

using testsupport::read_file;
using testsupport::write_file;
namespace fs = std::filesystem;

namespace {

constexpr size_t SIZE = 8;
std::string rec(char c) { return std::string(SIZE, c); }

class RecordJournal : public ::testing::Test {
 public:
  std::string dir = testsupport::make_temp_dir("journal");
  std::string file = dir + "/LIB.TON", journal = file + ".JNL";
  void TearDown() override { fs::remove_all(dir); }

  // A whole journal that makes records 1 and 2 "N" and "M".
  void leave_journal() {
    pc::JournalEntries e;
    e.record_size = SIZE;
    e.add(1, rec('N').data());
    e.add(2, rec('M').data());
    ASSERT_TRUE(pc::journal_write(journal, e));
  }
  // Opens the file and sets its journal: whether that went, and what it applied.
  bool open(int64_t& applied) {
    pc::RecordFile* f = pc::record_file_open(file, SIZE, false);
    EXPECT_NE(f, nullptr);
    const bool ok = pc::record_file_set_journal(f, journal, applied);
    pc::record_file_close(f);
    return ok;
  }
};

TEST_F(RecordJournal, OverwritesGoThroughItAndLeaveNoneBehind) {
  write_file(file, rec('a') + rec('b') + rec('c'));
  pc::RecordFile* f = pc::record_file_open(file, SIZE, false);
  int64_t applied = -1;
  ASSERT_TRUE(pc::record_file_set_journal(f, journal, applied));
  EXPECT_EQ(applied, 0);
  for (auto [recno, c] : {std::pair{1, 'B'}, {3, 'd'}, {0, 'A'}, {3, 'D'}}) {
    ASSERT_TRUE(pc::record_file_seek(f, recno));
    ASSERT_TRUE(pc::record_file_write_buffered(f, rec(c).data()));
  }
  ASSERT_TRUE(pc::record_file_sync(f));
  EXPECT_EQ(pc::record_file_written(f), 3);   // two overwrites and one append, once rewritten
  pc::record_file_close(f);
  EXPECT_EQ(read_file(file), rec('A') + rec('B') + rec('c') + rec('D'));
  EXPECT_FALSE(fs::exists(journal));
}

TEST_F(RecordJournal, AWholeOneIsFinishedAtTheOpenOverATornRecord) {
  write_file(file, rec('a') + std::string(4, 'N') + std::string(4, 'b') + rec('c'));
  leave_journal();
  int64_t applied = 0;
  ASSERT_TRUE(open(applied)) << pc::file_error();
  EXPECT_EQ(applied, 2);
  EXPECT_EQ(read_file(file), rec('a') + rec('N') + rec('M'));
  EXPECT_FALSE(fs::exists(journal));
}

TEST_F(RecordJournal, OneCutShortGoesWithNothingOfItWritten) {
  leave_journal();
  const std::string whole = read_file(journal);
  for (size_t keep : {size_t(0), size_t(5), size_t(16), whole.size() - 9, whole.size() - 1}) {
    SCOPED_TRACE(keep);
    write_file(file, rec('a') + rec('b') + rec('c'));
    write_file(journal, whole.substr(0, keep));
    int64_t applied = -1;
    ASSERT_TRUE(open(applied)) << pc::file_error();
    EXPECT_EQ(applied, 0);
    EXPECT_EQ(read_file(file), rec('a') + rec('b') + rec('c'));
    EXPECT_FALSE(fs::exists(journal));
  }
}

// Each case: what is at the journal's name; the open's reason for refusing it ("" when
// it goes through); whether it is still there afterwards.
TEST_F(RecordJournal, WhatCannotBeTheFilesJournalIsLeftAloneAndRefused) {
  const std::string in_place = journal + " is in the place of its journal";
  const struct {
    const char* what;
    void (*make)(RecordJournal& t);
    std::string reason;
    bool stays;
  } cases[] = {
      {"not a journal", [](RecordJournal& t) { write_file(t.journal, "some notes"); }, in_place, true},
      {"a directory", [](RecordJournal& t) { fs::create_directory(t.journal); }, in_place, true},
      {"of another record size",
       [](RecordJournal& t) {
         pc::JournalEntries e;
         e.record_size = SIZE + 1;
         e.add(0, std::string(SIZE + 1, 'x').data());
         ASSERT_TRUE(pc::journal_write(t.journal, e));
       },
       in_place, true},
      {"records the file does not have",
       [](RecordJournal& t) {
         write_file(t.file, rec('a'));
         t.leave_journal();
       },
       "its journal " + journal + " changes record 1, which it does not have", true},
      {"beside an empty file (one it replaced)",
       [](RecordJournal& t) {
         write_file(t.file, "");
         t.leave_journal();
       },
       "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(journal);
    write_file(file, rec('a') + rec('b') + rec('c'));
    c.make(*this);
    const std::string before = read_file(file);
    int64_t applied = -1;
    EXPECT_EQ(open(applied), c.reason.empty());
    if (!c.reason.empty()) {
      EXPECT_EQ(pc::file_error(), c.reason);
    }
    EXPECT_EQ(applied, 0);
    EXPECT_EQ(read_file(file), before);
    EXPECT_EQ(fs::exists(journal), c.stays);
  }
}

}  // namespace

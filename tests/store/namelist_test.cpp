// The name lists: sorted insertion, deletion, search, sorting, the pick-list texts,
// lists larger than 32,767 names, and the duplicate check with its question.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "dialogs/ptkcom.h"
#include "platform/halt.h"
#include "platform/kit/text.h"
#include "platform/video.h"
#include "shell/ptkinit.h"
#include "store_fixture.h"

using namespace storetest;

namespace {

constexpr size_t TONE_NAME_AT = offsetof(T_TONE_RECORD, NAME);
constexpr size_t TONE_FLAG_AT = offsetof(T_TONE_RECORD, FLAG);

// Makes a node on the heap. Once it is inserted, the list owns it and PTKMISC_FREE releases it.
P_TONE_M_RECORD node(const std::string& name, int32_t recno) {
  auto* n = new T_TONE_M_RECORD;
  // Names are held at their full ten characters with trailing blanks, and compared that way.
  n->NAME = padded(name);
  n->RECNO = recno;
  return n;
}

// A list built by insertion; the nodes' RECNO is their insertion order.
struct List {
  P_TONE_M_RECORD head = nullptr;
  int32_t count = 0;
  // Builds through the insertion routine itself, so head and count are whatever it left.
  // List{"BRASS", "BASS"} gives BASS with number 1, then BRASS with number 0.
  explicit List(std::initializer_list<const char*> names) {
    int32_t i = 0;
    for (const char* n : names) PTKCOM_NAME_INSERT(head, node(n, i++), count);
  }
  // Frees every node still in the list, those a test inserted later included; a test must not free
  // them itself.
  ~List() { PTKMISC_FREE(head); }
  std::vector<int32_t> recnos() const {
    std::vector<int32_t> out;
    for (auto x = head; x; x = x->NEXT) out.push_back(x->RECNO);
    return out;
  }
};

// Links both ways, count, order.
void expect_linked(P_TONE_M_RECORD head, int32_t count) {
  // Starting with no previous node also checks that the head's PREV is null. Equal neighbours are
  // allowed. A failed ASSERT leaves only this helper; the calling test goes on.
  int32_t n = 0;
  P_TONE_M_RECORD prev = nullptr;
  for (auto x = head; x; prev = x, x = x->NEXT, ++n) {
    ASSERT_EQ(x->PREV, prev);
    if (prev) {
      ASSERT_LE(prev->NAME, x->NAME);
    }
  }
  ASSERT_EQ(n, count);
}

// For the tests that need real library files behind the lists; the plain TEST cases work on lists
// made by hand.
class NameLists : public LibraryTest {};

}  // namespace

TEST(NameInsert, KeepsTheListSortedWhereverTheNameGoes) {
  const struct {
    const char* name;
    std::vector<std::string> expect;
    int new_at;   // position of the new node
  } cases[] = {
      {"ACCORDION", {"ACCORDION", "BASS", "BRASS"}, 0},
      {"ZITHER", {"BASS", "BRASS", "ZITHER"}, 2},
      {"BASS", {"BASS", "BASS", "BRASS"}, 0},   // before the equal name
      {"BRASS", {"BASS", "BRASS", "BRASS"}, 1},
      {"BELL", {"BASS", "BELL", "BRASS"}, 1},
      {"bass", {"BASS", "BRASS", "bass"}, 2},   // small letters after capitals
      {"BASS 2", {"BASS", "BASS 2", "BRASS"}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Given out of order, so that even the starting list depends on sorted insertion.
    List l{"BRASS", "BASS"};
    PTKCOM_NAME_INSERT(l.head, node(c.name, 99), l.count);
    EXPECT_EQ(names(l.head), c.expect);
    // The number 99 tells the new node from an older one of the same name. For "BASS" the numbers
    // must read 99, 1, 0.
    EXPECT_EQ(l.recnos()[c.new_at], 99);
    expect_linked(l.head, l.count);
  }
  List empty{};
  // Insertion into an empty list has to set the head itself and leave both links null.
  PTKCOM_NAME_INSERT(empty.head, node("ONLY", 5), empty.count);
  EXPECT_EQ(empty.count, 1);
  EXPECT_EQ(empty.head->PREV, nullptr);
  EXPECT_EQ(empty.head->NEXT, nullptr);
}

TEST(NameFind, FindsTheFirstEqualNameOnly) {
  // The second BASS went in before the first, so the head is the one with number 2 and the search
  // must stop there.
  List l{"BASS", "BRASS", "BASS", "CELLO"};
  T_TONE_M_RECORD probe;
  // The pointer works both ways: it brings the name to look for and, when one is found, comes back
  // pointing at the list's node. When none is found it stays as it was.
  P_TONE_M_RECORD t = &probe;
  probe.NAME = padded("VIOLA");
  EXPECT_FALSE(PTKCOM_FIND_NAME(l.head, t));
  EXPECT_EQ(t, &probe);
  probe.NAME = padded("bass");   // case counts
  EXPECT_FALSE(PTKCOM_FIND_NAME(l.head, t));
  probe.NAME = padded("BASS") + "xyz";   // taken as 10 characters
  ASSERT_TRUE(PTKCOM_FIND_NAME(l.head, t));
  EXPECT_EQ(t, l.head);
  probe.NAME = padded("CELLO");
  // After the last hit the pointer stands on the head. Without this reset the search would take
  // its name from there and look for BASS instead of CELLO.
  t = &probe;
  ASSERT_TRUE(PTKCOM_FIND_NAME(l.head, t));
  EXPECT_EQ(t->RECNO, 3);
  t = &probe;
  // A null list is allowed and simply holds no match.
  EXPECT_FALSE(PTKCOM_FIND_NAME(nullptr, t));
}

TEST(NameSort, MovesContentsAndKeepsTheNodesInPlace) {
  P_TONE_M_RECORD head = nullptr;
  const char* unsorted[] = {"ORGAN", "bass", "BASS", "  SPACE", "9LIVES", "BRASS"};
  std::vector<P_TONE_M_RECORD> nodes;
  // Counting down while pushing at the head leaves the list in the array's order, with each RECNO
  // equal to the index.
  for (int i = 5; i >= 0; --i) {   // pushed at the head, like the loader does
    auto* n = node(unsorted[i], i);
    n->NEXT = head;
    if (head) head->PREV = n;
    head = n;
  }
  for (auto x = head; x; x = x->NEXT) nodes.push_back(x);
  PTKCOM_SORT_NAMES(head, 6);
  // The order is that of the character codes: blank, digits, capitals, small letters.
  EXPECT_EQ(names(head),
            (std::vector<std::string>{"  SPACE", "9LIVES", "BASS", "BRASS", "ORGAN", "bass"}));
  std::vector<P_TONE_M_RECORD> after;
  for (auto x = head; x; x = x->NEXT) after.push_back(x);
  // The same nodes stand in the same places; only what they hold has moved. A pointer kept across
  // a sort stays usable but may now show another name.
  EXPECT_EQ(after, nodes);
  // "  SPACE" was entry 3, so the record number travelled with its name. If it stayed behind, the
  // name would lead to another sound's record.
  EXPECT_EQ(head->RECNO, 3);
  expect_linked(head, 6);
  PTKMISC_FREE(head);
  EXPECT_EQ(head, nullptr);
}

TEST(NameSort, AFailingSortEndsTheRun) {
  List l{"B", "A"};
  // Set here, before the child process starts, so that the child's sort fails. The switch stays on
  // in this process and is turned off below for the tests that follow.
  kit::test_fail_sort(1);
  EXPECT_EXIT(PTKCOM_SORT_NAMES(l.head, l.count), ::testing::ExitedWithCode(2),
              "PATCHKIT: PTKCOM 4 - Sort error\n");
  kit::test_fail_sort(0);
}

TEST(NameLit, WalksTheCursorBothWaysAndStopsAtTheEnds) {
  List l{"A", "B", "C", "D", "E"};
  // SORT_LIST and CUR_NO form one cursor: the node, and its position counted from 1. They must be
  // set together, since each call steps from there to the item asked for.
  SORT_LIST = l.head;
  CUR_NO = 1;
  const struct {
    uint32_t item;
    const char* name;
  } steps[] = {{1, "A"}, {2, "B"}, {5, "E"}, {3, "C"}, {1, "A"}, {4, "D"}, {9, "E"}};
  for (const auto& s : steps) EXPECT_EQ(PTKCOM_NAME_LIT(s.item), padded(s.name)) << s.item;
  // The list frees its nodes at the end of the test, and the global must not go on pointing at
  // them.
  SORT_LIST = nullptr;
}

TEST_F(NameLists, DeletingMarksTheRecordAndUnlinksTheNode) {
  open_library({tone("BASS"), tone("BRASS"), tone("CELLO")}, {timbre("PAD")});
  // The head goes; then a name smaller than every other becomes the new head.
  PTKCOM_NAME_DELETE(TONE_M, TONE_COUNT);
  EXPECT_EQ(names(TONE_M), (std::vector<std::string>{"BRASS", "CELLO"}));
  EXPECT_EQ(TONE_COUNT, 2);
  T_TONE_RECORD r;
  // Deletion only sets the record's flag; the record can still be read and its name is intact.
  PTKCOM_TONE_READ_DB(r, 0);
  EXPECT_EQ(r.FLAG, 1);
  EXPECT_EQ(PTKCOM_NAME_STR(r.NAME), padded("BASS"));
  auto* acc = node("ACCORDION", -1);
  // Written before the insertion, because the write turns the node's -1 into its record number.
  // That is 3: the deleted BASS still occupies record 0.
  PTKCOM_TONE_WRITE_DB(tone("ACCORDION"), acc->RECNO);
  PTKCOM_NAME_INSERT(TONE_M, acc, TONE_COUNT);
  EXPECT_EQ(TONE_M, acc);
  EXPECT_EQ(acc->RECNO, 3);
  expect_list_invariants(TONE_M, TONE_COUNT, tone_path(), 247, TONE_NAME_AT, TONE_FLAG_AT);

  // The last node, then the middle one.
  PTKCOM_NAME_DELETE(TONE_M->NEXT->NEXT, TONE_COUNT);
  PTKCOM_NAME_DELETE(TONE_M->NEXT, TONE_COUNT);
  EXPECT_EQ(names(TONE_M), std::vector<std::string>{"ACCORDION"});
  expect_list_invariants(TONE_M, TONE_COUNT, tone_path(), 247, TONE_NAME_AT, TONE_FLAG_AT);
  EXPECT_EQ(testsupport::read_file(tone_path()).size(), 4u * 247);   // nothing removed

  // The only timbre: the list is empty and its count 0.
  PTKCOM_NAME_DELETE_TIMBRE(TIMBRE_M, TIMBRE_COUNT);
  EXPECT_EQ(TIMBRE_M, nullptr);
  EXPECT_EQ(TIMBRE_COUNT, 0);
  T_TIMBRE_RECORD t;
  PTKCOM_TIMBRE_READ_DB(t, 0);
  EXPECT_EQ(t.FLAG, 1);
}

// 40,000 tones, every fifth deleted: 32,000 names, more than a 16-bit count holds.
TEST_F(NameLists, ListsOfMoreThan32767NamesLoadSortPickAndDelete) {
  std::vector<T_TONE_RECORD> tones;
  std::vector<int> order(40000);
  for (int i = 0; i < 40000; ++i) order[i] = i;
  // The fixed seed gives the same order on every run, so a failure can be repeated.
  std::shuffle(order.begin(), order.end(), std::mt19937(7));
  char name[16];
  for (int i = 0; i < 40000; ++i) {
    // Five digits with leading zeros make the order of the texts that of the numbers.
    std::snprintf(name, sizeof name, "T%05d", order[i]);
    // Positions 4, 9, 14 and so on are flagged, 8,000 in all, which leaves 32,000. The record
    // numbers run up to 39,999, beyond 16 signed bits as well.
    tones.push_back(tone(name, i % 5 == 4 ? 1 : 0));
  }
  open_library(tones, {});
  ASSERT_EQ(TONE_COUNT, 32000);
  expect_list_invariants(TONE_M, TONE_COUNT, tone_path(), 247, TONE_NAME_AT, TONE_FLAG_AT);

  SORT_LIST = TONE_M;
  CUR_NO = 1;
  std::string at_31000 = PTKCOM_NAME_LIT(31000);
  std::string last = PTKCOM_NAME_LIT(32000);
  // A jump from the last item to the first walks the cursor back over the whole list.
  EXPECT_EQ(PTKCOM_NAME_LIT(1), TONE_M->NAME);
  P_TONE_M_RECORD tail = TONE_M;
  while (tail->NEXT) tail = tail->NEXT;
  EXPECT_EQ(last, tail->NAME);

  // The pick list reaches the last name.
  pc::push_key(pc::keys::END);
  pc::push_key(pc::keys::ENTER);
  P_TONE_M_RECORD picked = nullptr;
  PTKCOM_PICK_NAME(TONE_M, TONE_COUNT, "Tone", picked);
  EXPECT_EQ(picked, tail);

  // Delete the 31,000th name: the count and the file follow.
  P_TONE_M_RECORD x = TONE_M;
  for (int i = 1; i < 31000; ++i) x = x->NEXT;
  ASSERT_EQ(x->NAME, at_31000);
  // Taken before the deletion, after which the node is no longer part of the list.
  int32_t recno = x->RECNO;
  PTKCOM_NAME_DELETE(x, TONE_COUNT);
  EXPECT_EQ(TONE_COUNT, 31999);
  T_TONE_RECORD r;
  PTKCOM_TONE_READ_DB(r, recno);
  EXPECT_EQ(r.FLAG, 1);
  expect_list_invariants(TONE_M, TONE_COUNT, tone_path(), 247, TONE_NAME_AT, TONE_FLAG_AT);
}

// The duplicate question runs on the program's QUESTION_MENU: "Name", "Quit", "Replace".
class DuplicateCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::clear_keys();
    // The menus are built once for the whole program; later tests find them there.
    if (!QUESTION_MENU) PTKINIT_MENUS();
  }
  // A key left over would answer the next test's question.
  void TearDown() override { pc::clear_keys(); }

  // Queues the answers to one round of the question: choose "Name", empty the field, type,
  // confirm. It must run before PTKCOM_DUP, which takes the keys while it runs.
  static void rename_to(const std::string& typed) {
    key(pc::keys::ENTER);   // "Name"
    clear_field();
    type_text(typed);
    key(pc::keys::ENTER);
  }
};

TEST_F(DuplicateCheck, AFreeNameAsksNothing) {
  List l{"BASS", "BRASS"};
  T_BYTE_NAME name;
  PTKCOM_STR_NAME(padded("CELLO"), name);
  // The match and the quit flag start with the wrong values, so the test passes only if the call
  // sets both.
  P_TONE_M_RECORD match = l.head;
  bool quit = true;
  PTKCOM_DUP(l.head, name, match, quit, "Tone");
  EXPECT_EQ(match, nullptr);
  EXPECT_FALSE(quit);
  List empty{};
  match = l.head;
  PTKCOM_DUP(empty.head, name, match, quit, "Tone");
  EXPECT_EQ(match, nullptr);
}

TEST_F(DuplicateCheck, TheAnswersOfTheQuestion) {
  const struct {
    const char* what;
    std::vector<uint16_t> keys;   // before any typed name
    const char* typed;            // a new name, or nullptr
    bool quit;
    int match;                    // position of the matching node; -1 for nil
    const char* final_name;
  } cases[] = {
      {"Quit", {pc::keys::RIGHT, pc::keys::ENTER}, nullptr, true, -2, "BRASS"},
      {"Replace gives the node that matched", {pc::keys::RIGHT, pc::keys::RIGHT, pc::keys::ENTER}, nullptr,
       false, 1, "BRASS"},
      {"Name with a free name", {pc::keys::ENTER}, "CELLO", false, -1, "CELLO"},
      {"Esc asks for a name", {pc::keys::ESC}, "VIOLA", false, -1, "VIOLA"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // CELLO 2 stands in the list to show that the whole name counts: the free name CELLO must not
    // match it.
    List l{"BASS", "BRASS", "CELLO 2"};
    T_BYTE_NAME name;
    PTKCOM_STR_NAME(padded("BRASS"), name);
    // The address of the name buffer is neither null nor a node of the list, so a match that was
    // left alone can be told from every real result. It is only compared, never followed.
    P_TONE_M_RECORD sentinel = reinterpret_cast<P_TONE_M_RECORD>(&name);
    P_TONE_M_RECORD match = sentinel;
    bool quit = false;
    for (uint16_t k : c.keys) key(k);
    if (c.typed) {
      // The prompt opens with the old name in it, so the field is emptied first.
      clear_field();
      type_text(c.typed);
      key(pc::keys::ENTER);
    }
    PTKCOM_DUP(l.head, name, match, quit, "Tone");
    EXPECT_EQ(quit, c.quit);
    if (c.match == -2)
      EXPECT_EQ(match, sentinel);   // not set: the caller stores nothing
    else if (c.match == -1)
      EXPECT_EQ(match, nullptr);
    else
      EXPECT_EQ(match, l.head->NEXT);
    EXPECT_EQ(PTKCOM_NAME_STR(name), padded(c.final_name));
    EXPECT_EQ(pc::keys_waiting(), 0u);
  }
}

TEST_F(DuplicateCheck, ANewNameThatIsTakenAsksAgainFromTheFirstNode) {
  List l{"BASS", "BRASS"};
  T_BYTE_NAME name;
  PTKCOM_STR_NAME(padded("BRASS"), name);
  P_TONE_M_RECORD match = nullptr;
  bool quit = false;
  // BASS sorts before BRASS, so a search that went on from the earlier match would miss it and
  // accept a name already taken.
  rename_to("BASS");    // the head's name: asked again
  rename_to("BRASS");   // taken again
  rename_to("ORGAN");
  PTKCOM_DUP(l.head, name, match, quit, "Timbre");
  EXPECT_EQ(match, nullptr);
  EXPECT_FALSE(quit);
  EXPECT_EQ(PTKCOM_NAME_STR(name), padded("ORGAN"));
  EXPECT_EQ(pc::keys_waiting(), 0u);
}

TEST_F(DuplicateCheck, EachQuestionOpensOnName) {
  List l{"BASS"};
  T_BYTE_NAME name;
  PTKCOM_STR_NAME(padded("BASS"), name);
  P_TONE_M_RECORD match = nullptr;
  bool quit = false;
  key(pc::keys::RIGHT);
  key(pc::keys::RIGHT);
  key(pc::keys::ENTER);   // Replace
  PTKCOM_DUP(l.head, name, match, quit, "Tone");
  EXPECT_EQ(match, l.head);
  // The answer before was "Replace". If the menu reopened on it, this Enter would choose it again
  // and the typed name would stay unread.
  rename_to("DRUMS");     // Enter at once: "Name" again
  PTKCOM_DUP(l.head, name, match, quit, "Tone");
  EXPECT_EQ(match, nullptr);
  EXPECT_EQ(PTKCOM_NAME_STR(name), padded("DRUMS"));
}

// The screen while the question waits for an answer (the run ends there, no keys left).
void ask_and_show_screen(int enters) {
  // The screen is written to stderr as the run ends, since that is the only output EXPECT_EXIT
  // compares.
  pc::at_halt([] { std::fputs(pc::video().text_as_utf8().c_str(), stderr); });
  List l{"BRASS"};
  T_BYTE_NAME name;
  PTKCOM_STR_NAME(padded("BRASS"), name);
  P_TONE_M_RECORD match;
  bool quit;
  // No Enter stops the run at the question, one Enter at the prompt for the name. The call does
  // not return in either case, so match and quit need no starting value.
  for (int i = 0; i < enters; ++i) key(pc::keys::ENTER);
  PTKCOM_DUP(l.head, name, match, quit, "Timbre");
}

TEST_F(DuplicateCheck, TheQuestionAndThePromptOnTheScreen) {
  // Code 70 is the end for want of keys. The name is shown with its five trailing blanks, which
  // with the blank before "is" makes six.
  EXPECT_EXIT(ask_and_show_screen(0), ::testing::ExitedWithCode(70),
              "BRASS      is a duplicate Timbre\\. What do you want to do\\?");
  EXPECT_EXIT(ask_and_show_screen(1), ::testing::ExitedWithCode(70), "Enter new name: BRASS");
}

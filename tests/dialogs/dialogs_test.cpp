// The common dialogs on the text page: window corners, wrapping, answers and exit codes.
// A dialog removes its windows before it returns, so the test backend takes a picture of
// the text page when the dialog first waits for a key, and then answers it.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "dialogs/ptkcom.h"
#include "platform/backend.h"
#include "platform/graph.h"
#include "platform/keyboard.h"
#include "platform/kit/window.h"
#include "platform/video.h"
#include "store/namelist.h"
#include "support/answering_backend.h"
#include "support/text_picture.h"

namespace {
using testsupport::AnsweringBackend;
using testsupport::answer_with;

using Picture = testsupport::TextPicture;

const uint16_t KEY_N = pc::key_word_for_char('n'), KEY_Y = pc::key_word_for_char('y');

class Dialogs : public ::testing::Test {
 protected:
  // The last assignment matters after the test over graphics, which leaves GRAPH_MODE at GRAPHIC;
  // the dialogs here expect to start from a text page.
  void SetUp() override {
    kit::TEXTMODE(3);
    pc::clear_keys();
    ptk::GRAPH_MODE = ptk::T_GRAPH_MODE::TEXT;
  }
  void TearDown() override { pc::set_backend(pc::make_null_backend()); }
};
}  // namespace

TEST_F(Dialogs, ErrorWindowCornersFollowTheMessageAndTheScreenComesBack) {
  struct Case { std::string msg; int x1, x2, y2; std::string line2; };
  const std::string wraps =
      "PTKTEST 2 - a message that is longer than seventy characters, so that it wraps at a blank";
  // The box fits the text up to 70 characters: 30 of them fill columns 26 to 55, with borders at
  // 25 and 56. The longer message breaks after "so that" and takes a second row, which moves the
  // bottom border from row 12 to 13.
  const Case cases[] = {
      {"PTKTEST 1 - thirty characters.", 25, 56, 12, ""},
      {wraps, 5, 76, 13, "it wraps at a blank"},
  };
  for (const Case& c : cases) {
    // Both cases run in one test, so the page and the key buffer are reset by hand for each.
    SetUp();
    AnsweringBackend* b = answer_with({KEY_N});
    ptk::PTKCOM_ERROR(c.msg, false);
    ASSERT_EQ(b->pictures.size(), 1u);
    const Picture& p = b->pictures[0];
    EXPECT_EQ(p.ch(10, c.x1), 0xC9) << c.msg;
    EXPECT_EQ(p.ch(c.y2, c.x2), 0xBC) << c.msg;
    EXPECT_EQ(p.attr(10, c.x1), 0x4E);
    // The title is centred on the top border: for columns 25 and 56 the middle is 40, so the five
    // letters start at 38.
    EXPECT_EQ(p.text(10, (c.x1 + c.x2) / 2 - 2, 5), "ERROR");
    EXPECT_EQ(p.text(11, c.x1 + 1, 11), c.msg.substr(0, 11));
    if (!c.line2.empty()) {
      EXPECT_EQ(p.text(12, c.x1 + 1, int(c.line2.size())), c.line2);
    }
    // The answer box: columns 27 to 53, rows lines + 14 to lines + 16.
    const int lines = c.y2 - 11;
    // The answer box moves down with the message: one line gives rows 15 to 17, two lines give 16
    // to 18.
    EXPECT_EQ(p.ch(lines + 14, 27), 0xC9);
    EXPECT_EQ(p.ch(lines + 16, 53), 0xBC);
    EXPECT_EQ(p.text(lines + 15, 28, 19), "Abort run? (Y or N)");
    // This looks at the live page after the dialog has returned, unlike p, which was taken while
    // it waited for the key.
    EXPECT_EQ(pc::video().get(10, c.x1).ch, ' ') << "the screen under it comes back";
  }
}

TEST_F(Dialogs, TheAbortQuestionEndsTheRunOnYesAndOnEnter) {
  // The run ends inside PTKCOM_ERROR, so each key needs a death test, whose child also installs
  // the answering backend.
  for (uint16_t key : {KEY_Y, pc::keys::ENTER}) {
    EXPECT_EXIT(
        {
          answer_with({key});
          ptk::PTKCOM_ERROR("PTKTEST 3 - stop?", false);
        },
        ::testing::ExitedWithCode(3), "");
  }
}

TEST_F(Dialogs, AFatalErrorSaysRunAbortedAndEndsWithCode2) {
  // No key is supplied, because a fatal error does not ask whether to go on.
  EXPECT_EXIT(ptk::PTKCOM_ERROR("PTKTEST 4 - fatal", true), ::testing::ExitedWithCode(2),
              "PTKTEST 4 - fatal");
}

TEST_F(Dialogs, AnErrorWindowThatCannotBeMadeReportsOnStandardOutput) {
  // The argument of test_fail_make_window says which window fails. The first is the message
  // window, and the run ends with code 2; the second is the answer box, with code 100.
  EXPECT_EXIT(
      {
        kit::test_fail_make_window(1);
        ptk::PTKCOM_ERROR("PTKTEST 5 - no room", false);
      },
      ::testing::ExitedWithCode(2), "");
  EXPECT_EXIT(
      {
        kit::test_fail_make_window(2);   // the answer box
        ptk::PTKCOM_ERROR("PTKTEST 6 - no room", false);
      },
      ::testing::ExitedWithCode(100), "");
}

TEST_F(Dialogs, YesNoWindowIsCentredOnTheQuestion) {
  AnsweringBackend* b = answer_with({KEY_Y});
  EXPECT_TRUE(ptk::PTKCOM_YES_NO("Save the updated tone? (Y or N)"));
  const Picture& p = b->pictures.at(0);
  EXPECT_EQ(p.ch(10, 20), 0xC9);
  // The box is 40 columns wide, 20 to 59, and the question of 31 characters starts right behind
  // the left border. The picture is read before the next answer_with installs another backend.
  EXPECT_EQ(p.ch(13, 59), 0xBC);
  EXPECT_EQ(p.text(11, 21, 31), "Save the updated tone? (Y or N)");
  EXPECT_EQ(p.attr(11, 21), 0x4E);
  answer_with({KEY_N});
  EXPECT_FALSE(ptk::PTKCOM_YES_NO("Delete?"));
  answer_with({pc::keys::ENTER});
  EXPECT_TRUE(ptk::PTKCOM_YES_NO("Delete?")) << "Enter answers yes";
}

TEST_F(Dialogs, StringPromptKeepsTheTextOnEscAndTrimsIt) {
  std::string s = "  OLD NAME ";
  // Esc drops the typed X, but the old text is still trimmed before it is handed back.
  answer_with({pc::key_word_for_char('X'), pc::keys::ESC});
  ptk::PTKCOM_READ_STRING("Enter new name: ", 10, 10, s);
  EXPECT_EQ(s, "OLD NAME");
  s = "BASS";
  // Typing goes on at the end of the text that is already there, so the 2 follows BASS.
  answer_with({pc::key_word_for_char('2'), pc::keys::ENTER});
  ptk::PTKCOM_READ_STRING("Enter new name: ", 10, 10, s);
  EXPECT_EQ(s, "BASS2");
}

// A name reaches the D10 as it was typed: keys the D10 cannot show are refused.
TEST_F(Dialogs, TheNamePromptTakesOnlyPrintableAscii) {
  std::string s = "";
  // The four refused keys stand between A and ~, so the result also shows that they neither end
  // the prompt nor leave a gap. The blank before z stays because trimming takes blanks only from
  // the ends.
  answer_with({pc::key_word_for_char('A'), 0x0082, 0x00F7, 0x007F, 0x1E01,
               pc::key_word_for_char('~'), pc::key_word_for_char(' '),
               pc::key_word_for_char('z'), pc::keys::ENTER});
  ptk::PTKCOM_READ_STRING("Enter new name: ", 10, 10, s);
  EXPECT_EQ(s, "A~ z");
}

TEST_F(Dialogs, PickingFromAnEmptyListReportsAndGivesNothing) {
  AnsweringBackend* b = answer_with({KEY_N});
  // Starts as a value that is not null, so the check below passes only if the call itself sets it
  // to null.
  ptk::P_TONE_M_RECORD ret = reinterpret_cast<ptk::P_TONE_M_RECORD>(1);
  ptk::PTKCOM_PICK_NAME(nullptr, 0, "Tone", ret);
  EXPECT_EQ(ret, nullptr);
  const Picture& p = b->pictures.at(0);
  const std::string msg = "PTKCOM 3 - PATCHKIT does not have any Tone to pick.";
  // Same centring as in the error window: for 51 characters the text starts at column 27 / 2 + 2 =
  // 15.
  EXPECT_EQ(p.text(11, (78 - int(msg.size())) / 2 + 2, int(msg.size())), msg);
}

TEST_F(Dialogs, EscInTheNamePickListChoosesTheHighlightedName) {
  ptk::T_TONE_M_RECORD a, b2, c;
  a.NAME = "ALPHA     "; b2.NAME = "BETA      "; c.NAME = "GAMMA     ";
  // The nodes live on the stack and are linked by hand, so the pick list must not free them.
  a.NEXT = &b2; b2.PREV = &a; b2.NEXT = &c; c.PREV = &b2;
  for (uint16_t close : {pc::keys::ESC, pc::keys::ENTER}) {
    // Two steps right from ALPHA reach GAMMA, and Esc must return it just as Enter does.
    AnsweringBackend* b = answer_with({pc::keys::RIGHT, pc::keys::RIGHT, close});
    ptk::P_TONE_M_RECORD ret = nullptr;
    ptk::PTKCOM_PICK_NAME(&a, 3, "Tone", ret);
    EXPECT_EQ(ret, &c);
    const Picture& p = b->pictures.at(0);
    EXPECT_EQ(p.ch(3, 6), 0xC9) << "the pick window starts at column 6, row 3";
  }
}

namespace {
int g_redraws = 0;
void count_redraw() { ++g_redraws; }
}  // namespace

TEST_F(Dialogs, AnErrorOverAnEditScreenShowsOnTextAndRedrawsTheScreen) {
  int driver = pc::VGA, mode = pc::EGAHI;
  pc::INITGRAPH(driver, mode, "");
  ptk::GRAPH_MODE = ptk::T_GRAPH_MODE::GRAPHIC;
  // GRAPH_TYPE tells the dialog which screen to draw again when it goes back to graphics; for
  // G_TONE that is the REDRAW_TONE_SCREEN hook.
  ptk::GRAPH_TYPE = ptk::T_GRAPH_TYPE::G_TONE;
  ptk::REDRAW_TONE_SCREEN = count_redraw;
  g_redraws = 0;
  AnsweringBackend* b = answer_with({KEY_N});
  ptk::PTKCOM_ERROR("PTKTEST 7 - over graphics", false);
  ASSERT_EQ(b->pictures.size(), 1u);
  EXPECT_EQ(b->pictures[0].text(11, 28, 25), "PTKTEST 7 - over graphics");
  EXPECT_TRUE(pc::video().graphics);
  EXPECT_EQ(ptk::GRAPH_MODE, ptk::T_GRAPH_MODE::GRAPHIC);
  EXPECT_EQ(g_redraws, 1);
  // The hook is global, so the counter must not stay installed for later tests.
  ptk::REDRAW_TONE_SCREEN = nullptr;
  ptk::PTKCOM_SAVE_GRAPH();
}

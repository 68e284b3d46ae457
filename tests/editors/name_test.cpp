// The name editor: the 10 bytes change only when the answer differs from the old name
// without its blanks; an empty answer gives ten blanks.
#include <cstring>

#include "dialogs/ptkcom.h"
#include "editor_fixture.h"
#include "platform/keyboard.h"

using namespace ptk;

namespace {
class NameEditor : public edittest::EditorTest {
 protected:
  std::string edit(const char* old, std::vector<uint16_t> keys) {
    T_BYTE_NAME name;
    std::memcpy(name, old, 10);
    T_MOUSE_2 field{{1, 1, 640, 15}, nullptr, name, PTKEDIT_NAME};
    for (uint16_t k : keys) b->key(k);
    GRAPH_MODE = T_GRAPH_MODE::GRAPHIC;
    PTKEDIT_NAME(&field);
    EXPECT_EQ(GRAPH_MODE, T_GRAPH_MODE::GRAPHIC);
    return std::string(name, name + 10);
  }
  static std::vector<uint16_t> typed(const std::string& s, uint16_t end = pc::keys::ENTER) {
    std::vector<uint16_t> k(10, pc::keys::BACKSPACE);
    for (char c : s) k.push_back(pc::key_word_for_char(uint8_t(c)));
    k.push_back(end);
    return k;
  }
};
}  // namespace

TEST_F(NameEditor, OnlyAChangedAnswerChangesTheBytes) {
  const char zeros[10] = {'A', 'b', 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(edit("Piano     ", typed("Organ")), "Organ     ");
  EXPECT_EQ(edit("Piano     ", typed("")), "          ");        // empty: ten blanks
  EXPECT_EQ(edit("  Lead    ", {pc::keys::ENTER}), "  Lead    ");  // unchanged
  EXPECT_EQ(edit("  Lead    ", typed("Bass", pc::keys::ESC)), "  Lead    ");
  EXPECT_EQ(edit(zeros, {pc::keys::ESC}), std::string(zeros, 10));
}

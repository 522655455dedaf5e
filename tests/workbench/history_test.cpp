/*
 * Commits small numbered pictures to a history and checks which one is current after undo and
 * redo. Each test calls reset first, which gives the state below the first step. The limit counts
 * steps, so one more state than that is held, and the saved mark belongs to a state, not to a
 * place in the list.
 */
#include "apps/workbench/history.h"

#include <gtest/gtest.h>

namespace {

using workbench::history;
using workbench::picture;

// Different numbers must give different pictures, since committing an equal one is no step.
picture numbered(int n) { return picture(4, static_cast<std::uint8_t>(n)); }

TEST(WorkbenchHistory, UndoesAndRedoesEveryStepInOrder)
{
    history h;
    h.reset(numbered(0));
    for (int i = 1; i <= 20; ++i) {
        EXPECT_TRUE(h.commit(numbered(i)));
    }
    for (int i = 19; i >= 0; --i) {
        ASSERT_TRUE(h.undo());
        EXPECT_EQ(h.current(), numbered(i));
    }
    EXPECT_FALSE(h.undo());
    for (int i = 1; i <= 20; ++i) {
        ASSERT_TRUE(h.redo());
        EXPECT_EQ(h.current(), numbered(i));
    }
    EXPECT_FALSE(h.redo());
}

TEST(WorkbenchHistory, KeepsItsLimitOfStepsAndDropsTheOldest)
{
    history h(16);
    h.reset(numbered(0));
    for (int i = 1; i <= 40; ++i) {
        h.commit(numbered(i));
    }
    int undone = 0;
    while (h.undo()) {
        ++undone;
    }
    EXPECT_EQ(undone, 16);
    // Sixteen steps back from 40.
    EXPECT_EQ(h.current(), numbered(24));
}

TEST(WorkbenchHistory, AnUnchangedPictureIsNoStep)
{
    history h;
    h.reset(numbered(0));
    EXPECT_FALSE(h.commit(numbered(0)));
    EXPECT_FALSE(h.undo());
    EXPECT_FALSE(h.unsaved());
}

TEST(WorkbenchHistory, ANewStepAfterUndoDropsTheRedoneStates)
{
    history h;
    h.reset(numbered(0));
    h.commit(numbered(1));
    h.commit(numbered(2));
    h.undo();
    h.commit(numbered(3));
    EXPECT_FALSE(h.redo());
    ASSERT_TRUE(h.undo());
    EXPECT_EQ(h.current(), numbered(1));
}

TEST(WorkbenchHistory, KnowsWhetherTheStateOnDiskIsShown)
{
    history h(3);
    h.reset(numbered(0));
    h.commit(numbered(1));
    EXPECT_TRUE(h.unsaved());
    h.mark_saved();
    EXPECT_FALSE(h.unsaved());
    h.undo();
    EXPECT_TRUE(h.unsaved());
    h.redo();
    EXPECT_FALSE(h.unsaved()); // back at the saved state
    h.undo();
    h.commit(numbered(5)); // the saved state can no longer be reached
    h.undo();
    h.redo();
    // Picture 5 now sits where the saved picture 1 was, one step above 0, so comparing positions
    // alone would wrongly call it saved.
    EXPECT_TRUE(h.unsaved());
    for (int i = 6; i < 12; ++i) {
        h.commit(numbered(i));
    }
    h.mark_saved();
    h.commit(numbered(12));
    h.commit(numbered(13));
    h.commit(numbered(14));
    h.commit(numbered(15)); // the saved state drops off the front
    while (h.undo()) {
    }
    // With three steps kept, 12 to 15 remain and the saved 11 is gone; the oldest state left, 12,
    // must not inherit its mark.
    EXPECT_TRUE(h.unsaved());
}

} // namespace

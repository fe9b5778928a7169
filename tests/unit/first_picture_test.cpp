// Start-up work queued until the window's first picture.
#include "core/first_picture.h"
#include <gtest/gtest.h>
#include <juce_events/juce_events.h>
#include "support/program_folder.h"

TEST (FirstPicture, WorkWaitsForItRunsInOrderOnceAndLaterWorkRunsAtOnce)
{
    std::vector<int> ran;
    run_after_first_picture ([&] { ran.push_back (0); });
    EXPECT_EQ (ran, std::vector<int> { 0 }) << "without the wait, work runs at once";

    wait_for_first_picture();
    for (int i = 1; i <= 3; ++i)
        run_after_first_picture ([&ran, i] { ran.push_back (i); });
    run_until ([] { return false; }, 50);
    EXPECT_EQ (ran, std::vector<int> { 0 });

    first_picture_shown();
    EXPECT_EQ (ran, std::vector<int> { 0 }) << "posted, not run inside the paint";
    run_until ([&] { return ran.size() == 4; }, 5000);
    EXPECT_EQ (ran, (std::vector<int> { 0, 1, 2, 3 }));

    first_picture_shown();
    run_after_first_picture ([&] { ran.push_back (4); });
    EXPECT_EQ (ran, (std::vector<int> { 0, 1, 2, 3, 4 }));
}

TEST (FirstPicture, AWindowThatNeverPaintsHoldsTheWorkBackOnlySoLong)
{
    bool ran = false;
    wait_for_first_picture (100);
    run_after_first_picture ([&] { ran = true; });
    EXPECT_FALSE (ran);
    run_until ([&] { return ran; }, 5000);
    EXPECT_TRUE (ran);

    run_after_first_picture ([&] { ran = false; });
    EXPECT_FALSE (ran) << "the wait is over: later work runs at once";
}

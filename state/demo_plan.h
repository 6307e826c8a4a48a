// A plan the game plays by itself: the touches that win a level, each at the frame of the
// level's play it is given in (frame 0 is the level's first frame).
#pragma once

#include <vector>

struct DemoTouch {
    long frame = 0;
    float x = 0;
    float y = 0;
};
using DemoPlan = std::vector<DemoTouch>;

// The one list of pictures and animations: each picture listed once, and every animation made of
// listed pictures of one size, so a frame can never be registered at a size it is not drawn at.
#include "state/picture_list.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(PictureList, NamesEachPictureOnceWithASize) {
    std::set<std::string> seen;
    for (const pictures::Picture& p : pictures::AllPictures()) {
        EXPECT_TRUE(seen.insert(p.file).second) << p.file << " is listed twice";
        EXPECT_GT(p.width, 0) << p.file;
        EXPECT_GT(p.height, 0) << p.file;
        EXPECT_EQ(pictures::Find(p.file), &p);
    }
    EXPECT_EQ(pictures::Find("missing.png"), nullptr);
}

TEST(PictureList, AnimationsShowListedPicturesOfOneSize) {
    std::set<std::string> shown;
    for (const pictures::Animation& a : pictures::Animations()) {
        SCOPED_TRACE(a.frameFile(a.first));
        ASSERT_GE(a.frameCount(), 2) << "an animation of one picture is a picture";
        const pictures::Picture* first = pictures::Find(a.frameFile(a.first));
        ASSERT_NE(first, nullptr);
        for (int n = a.first; n <= a.last; ++n) {
            const pictures::Picture* p = pictures::Find(a.frameFile(n));
            ASSERT_NE(p, nullptr) << a.frameFile(n) << " is not listed";
            EXPECT_EQ(p->width, first->width) << p->file;
            EXPECT_EQ(p->height, first->height) << p->file;
            shown.insert(p->file);
        }
    }
    std::set<std::string> frames;
    for (const pictures::Picture& p : pictures::AnimationFrames()) {
        frames.insert(p.file);
    }
    EXPECT_EQ(frames, shown) << "the frames registered are exactly those the animations show";
    EXPECT_EQ(pictures::AnimationFrames().size(), frames.size());
}

}  // namespace

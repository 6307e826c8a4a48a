// A frame's drawing kept as its list of quads: compared with the frame on the screen to tell
// whether the picture changed at all, and replayed into a real renderer when it did.
#pragma once

#include <vector>

#include "engine/renderer.h"

namespace engine {

class RecordedFrame : public Renderer {
  public:
    void drawQuad(const Quad& quad) override { quads_.push_back(quad); }
    // Keeps the memory, so a frame of the same size records without allocating.
    void clear() { quads_.clear(); }
    void replay(Renderer& renderer) const {
        for (const Quad& q : quads_)
            renderer.drawQuad(q);
    }
    size_t size() const { return quads_.size(); }
    const std::vector<Quad>& quads() const { return quads_; }
    bool operator==(const RecordedFrame& other) const { return quads_ == other.quads_; }

  private:
    std::vector<Quad> quads_;
};

}  // namespace engine

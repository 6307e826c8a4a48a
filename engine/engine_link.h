// What a node keeps of the engine it was made for.
#pragma once

#include "engine/ref.h"

namespace engine {

class Engine;

// The engine while it exists, null after. Shared by the engine and every node made for it,
// so a node that outlives its engine stays safe.
class EngineLink : public RefCounted {
  public:
    Engine* engine = nullptr;
};

}  // namespace engine

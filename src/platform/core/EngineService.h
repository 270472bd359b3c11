#pragma once

namespace icetag {

class Engine;

// A subsystem owned by the engine (physics, navigation, audio, stored settings, ...).
// Services are created on first use through Engine::service<T>() when T is constructible
// from Engine&, or handed over with Engine::provide<T>(). They live until the engine ends,
// across scene loads, and are destroyed after every scene object.
class EngineService {
  public:
    explicit EngineService(Engine& engine) : engine_(engine) {}
    virtual ~EngineService() = default;
    EngineService(const EngineService&) = delete;
    EngineService& operator=(const EngineService&) = delete;

    // Frame step 1: gather input (window events) into the engine's input state.
    virtual void beginFrame() {}
    // Frame step 2: advance by scaled frame time (0 while paused). Services run in
    // ascending stepOrder(): physics (0) before navigation (10).
    virtual void step(double /*scaledDelta*/) {}
    virtual int stepOrder() const { return 100; }
    // Frame step 8: the step has been simulated.
    virtual void endOfFrame() {}
    // A displayed frame, after as many steps as it needed (none, one or several): window
    // services draw here.
    virtual void present() {}
    // A scene load is about to destroy every object not kept across loads.
    virtual void beforeSceneUnload() {}

    Engine& engine() const { return engine_; }

  private:
    Engine& engine_;
};

}  // namespace icetag

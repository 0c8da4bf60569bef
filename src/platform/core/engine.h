// The engine: the frame loop, scenes, services and the application's life.
//
// Frame order: input → per-frame step → routines and scheduled calls → tweens → late step
// → 2D trigger contacts → deferred destruction → scene switch → render.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/node.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"

namespace reef {

enum class FramePhase { Input, Update, Routines, Tweens, LateUpdate, Triggers, Destruction, Render, Count };

// A system that lives as long as its engine and steps in some frame phases (tweens,
// triggers, input, rendering). Made on first use by Engine::Service<T>().
class EngineService {
public:
    virtual ~EngineService() = default;
    virtual void OnPhase(FramePhase) {}
    // A node (and, before it, each node of its subtree) is about to be destroyed.
    virtual void OnNodeDestroyed(Node&) {}
    // The active scene changed.
    virtual void OnSceneChanged() {}
    // Phases to be stepped in, as a bit mask of (1 << FramePhase).
    virtual unsigned Phases() const { return 0; }
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this thread (the last one made); aborts when there is none.
    static Engine& Current();
    static Engine* CurrentOrNull();

    // --- frame loop ---
    // One frame with the real time since the last frame (clamped to 1/3 s), or the fixed
    // step when fixed-step mode is on.
    void Frame();
    // One frame of exactly `dt` unscaled seconds.
    void Step(double dt);
    // One frame that steps `dt` seconds but took `realSeconds` of real time (a slow frame
    // whose step was clamped).
    void Step(double dt, double realSeconds);
    // `frames` frames of `dt` seconds each; stops early when the application quits.
    void RunFrames(int frames, double dt = 1.0 / 60.0);
    void RunSeconds(double seconds, double dt = 1.0 / 60.0);
    void SetFixedStep(double dt);  // 0: real time
    // Where Frame reads real time (steady_clock unless set; null restores it): tests drive
    // real-time frames with it.
    using FrameClock = std::function<std::chrono::steady_clock::time_point()>;
    void SetFrameClock(FrameClock clock) { frameClock_ = std::move(clock); }
    double FixedStep() const { return fixedStep_; }
    bool InFrame() const { return inFrame_; }

    // Frame clock values (Time reads these).
    float DeltaTime() const { return delta_; }
    float UnscaledDeltaTime() const { return unscaledDelta_; }
    double TimeSinceStart() const { return time_; }
    double UnscaledTime() const { return unscaledTime_; }
    // Real seconds since the engine started: the steps as they were before clamping.
    double RealTime() const { return realTime_; }
    int64_t FrameCount() const { return frameCount_; }
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }

    // --- scenes ---
    // An empty running scene made active (tests, tools).
    Scene& CreateScene(std::string_view name);
    // Loads a registered scene, replacing the active one; inside a frame it happens at the
    // end of the frame. Returns false for an unknown name.
    bool LoadScene(std::string_view name);
    // Starts a background load; keep the result to watch progress or hold activation.
    std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name);
    Scene* ActiveScene() const { return active_; }
    // The scene of nodes that survive scene changes.
    Scene& PersistentScene() { return *persistent_; }
    // Moves a root node (or the root of its tree) into the persistent scene.
    void KeepAcrossScenes(Node* node);
    // Where Node::Create puts new roots: the scene being built, else the active scene.
    Scene& TargetScene();
    // A node by path from a root of the active or the persistent scene. A path that starts
    // with "//" finds the first active node of that name anywhere ("//name/child" goes on
    // below it).
    Node* FindNode(std::string_view path) const;

    // --- services ---
    template <class S>
    S& Service() {
        auto it = services_.find(std::type_index(typeid(S)));
        if (it != services_.end()) return static_cast<S&>(*it->second);
        auto s = std::make_unique<S>();
        S& ref = *s;
        AddService(std::type_index(typeid(S)), std::move(s));
        return ref;
    }
    template <class S>
    S* FindService() const {
        auto it = services_.find(std::type_index(typeid(S)));
        return it == services_.end() ? nullptr : static_cast<S*>(it->second.get());
    }

    // --- application ---
    // Asks the application to quit at the end of this frame (quit steps run then).
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    // True once quit steps have run and everything was torn down.
    bool HasQuit() const { return hasQuit_; }
    // Runs the quit steps now (OnQuit of every component, then quit listeners) and tears
    // every scene down.
    void Quit();
    // Runs OnSuspend of every component: the application may end without its quit steps
    // (a page being hidden or closed ends with no further call).
    void Suspend();
    // Called at quit, after the components' quit steps; returns an id.
    int AddQuitListener(std::function<void()> fn);
    void RemoveQuitListener(int id);

    // --- used by nodes, components and routines ---
    void ScheduleDestroy(Node* node);
    void ScheduleDestroy(Component* c);
    bool TreeLocked() const { return treeLock_ > 0; }
    RoutineId StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutinesOf(const Component& owner);
    void ScheduleCall(Component& owner, std::string_view name, float delay, float interval,
                      std::function<void()> fn);
    void CancelCall(const Component& owner, std::string_view name);
    void CancelCallsOf(const Component& owner);
    bool IsCallScheduled(const Component& owner, std::string_view name) const;
    int RoutineCount() const;

    // Lifecycle walks, called by Node.
    // A component joined a node: register it; run its first steps when the node is live.
    void OnAttached(Component& c, bool runLifecycle = true);
    void Activate(Node& root);    // root became active in a running scene
    void Deactivate(Node& root);  // root is about to become inactive
    void DestroyNow(Node& node);
    void DestroyNow(Component& c);
    // A component is being deleted: drop it from the frame lists.
    void ForgetComponent(Component& c);
    // The component's lifecycle flags changed (enabled, started, or it turned out to have
    // no per-frame step): refresh its marks in the frame lists.
    void MarkSteps(const Component& c);
    // Runs a component step, logging an exception with the node's path.
    template <class F>
    void Guard(Component& c, const char* step, F&& f);

private:
    struct RoutineEntry {
        RoutineId id;
        Handle<Component> owner;
        Routine::HandleType handle;
        int64_t startFrame;
        bool stopped;  // destroyed by the runner, never resumed again
    };
    struct CallEntry {
        Handle<Component> owner;
        std::string name;
        double due;
        double interval;  // 0: once
        std::function<void()> fn;
        bool cancelled;
    };

    void AddService(std::type_index t, std::unique_ptr<EngineService> s);
    void RunPhase(FramePhase p);
    void RunUpdates();
    void RunLateUpdates();
    void RunRoutines();
    void RunCalls();
    void RunDestruction();
    void RunSceneSwitch();
    void CompactComponents();
    // Calls visit(i) for each index i < n whose bit is set in `bits`, in increasing order.
    // The word is read again after each call, so marks set or cleared by a step ahead of
    // the walk are seen, as a walk over every component would see them.
    template <class F>
    void ForEachMarked(const std::vector<uint64_t>& bits, size_t n, F&& visit);
    void ActivateScene(Scene& s);
    void BuildInto(Scene& s, const SceneInfo& info);
    void ReplaceActiveScene(std::unique_ptr<Scene> next);
    void TearDown();
    void LogStepError(ObjectId id, const char* step, const char* what);
    bool Drive(Routine::HandleType h);
    void LogRoutineError(ObjectId owner, Routine::HandleType h);
    bool TickRoutine(Routine::HandleType h);

    std::unique_ptr<Scene> persistentOwned_;
    Scene* persistent_ = nullptr;
    std::unique_ptr<Scene> activeOwned_;
    Scene* active_ = nullptr;
    Scene* building_ = nullptr;
    std::unique_ptr<Scene> staged_;  // built by a background load, waiting for activation
    std::shared_ptr<SceneLoad> pendingLoad_;
    double pendingLoadStart_ = 0;
    std::string pendingSceneSwitch_;

    std::vector<Component*> components_;  // creation order; nullptr once destroyed
    bool componentsDirty_ = false;
    size_t firstHole_ = 0;  // lowest index of components_ set to nullptr since the last compaction
    // One bit per entry of components_, a superset of the components each loop acts on, so
    // the loops skip the rest (the thousands of components of hidden windows, of types
    // without per-frame steps) without touching them:
    //   startBits_:  enabled and not started yet
    //   updateBits_: enabled and not known to lack an OnUpdate
    //   lateBits_:   enabled and not known to lack an OnLateUpdate
    // The loops still check each marked component in full.
    std::vector<uint64_t> startBits_, updateBits_, lateBits_;
    std::vector<Handle<Node>> destroyNodes_;
    std::vector<Handle<Component>> destroyComponents_;
    std::vector<RoutineEntry> routines_;
    RoutineId nextRoutineId_ = 0;
    std::vector<CallEntry> calls_;

    std::unordered_map<std::type_index, std::unique_ptr<EngineService>> services_;
    std::vector<EngineService*> phaseServices_[static_cast<int>(FramePhase::Count)];
    std::vector<std::pair<int, std::function<void()>>> quitListeners_;
    int nextQuitId_ = 0;

    double fixedStep_ = 0;
    std::chrono::steady_clock::time_point lastFrame_{};
    FrameClock frameClock_;
    bool hasLastFrame_ = false;
    float delta_ = 0, unscaledDelta_ = 0;
    double time_ = 0, unscaledTime_ = 0, realTime_ = 0;
    int64_t frameCount_ = 0;
    float timeScale_ = 1;
    bool inFrame_ = false;
    int treeLock_ = 0;
    bool quitRequested_ = false;
    bool hasQuit_ = false;
    bool tearingDown_ = false;
    Engine* previous_ = nullptr;
};

template <class F>
void Engine::Guard(Component& c, const char* step, F&& f) {
    ObjectId id = c.Id();
    try {
        f();
    } catch (const std::exception& e) {
        LogStepError(id, step, e.what());
    } catch (...) {
        LogStepError(id, step, "unknown exception");
    }
}

}  // namespace reef

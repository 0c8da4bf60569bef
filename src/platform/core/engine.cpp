/*
 * Runs the game: each Step advances the clocks, then goes through service phases, component steps,
 * routines, delayed calls, destruction and scene switches in a fixed order. Components sit in one
 * creation-ordered list, and three bit sets mark which of them are due an OnStart, OnUpdate or
 * OnLateUpdate; the lifecycle functions change a component's flags and then refresh its marks.
 * User code can run in the middle of most walks, so lists are indexed rather than iterated, and
 * removal usually means setting a mark that a later sweep acts on. Scheduled destruction, and
 * scene loads or quits asked for inside a frame, wait until near the end of that Step.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

#include "platform/core/log.h"
#include "platform/core/ref_check.h"
#include "platform/core/time.h"

namespace reef {
namespace {
// One current engine per thread; an engine made on another thread does not show up here.
thread_local Engine* g_current = nullptr;
}

// Remembers the engine it displaces, so engines nested on one thread must be destroyed in the
// reverse order of their creation. Both scenes are marked running from the start, so components
// attached to their active nodes get their steps at once.
Engine::Engine() : previous_(g_current) {
    g_current = this;
    persistentOwned_ = std::make_unique<Scene>("Persistent");
    persistent_ = persistentOwned_.get();
    persistent_->running_ = true;
    activeOwned_ = std::make_unique<Scene>("Untitled");
    active_ = activeOwned_.get();
    active_->running_ = true;
    components_.reserve(1024);
    routines_.reserve(256);
    calls_.reserve(256);
    destroyNodes_.reserve(256);
    destroyComponents_.reserve(64);
}

// Without an earlier Quit this tears the scenes down but sends no OnQuit and calls no quit
// listeners. The engine stays current until the services are gone, so code run by their
// destructors can still reach it.
Engine::~Engine() {
    if (!hasQuit_) TearDown();
    // Stopping a routine only marks it, and RunRoutines, which normally frees the frames, will not
    // run again.
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    calls_.clear();
    services_.clear();
    g_current = previous_;
}

Engine& Engine::Current() {
    if (!g_current) {
        Log::Error("no engine is running");
        std::abort();
    }
    return *g_current;
}

Engine* Engine::CurrentOrNull() { return g_current; }

// ---------------------------------------------------------------- frame loop

void Engine::Frame() {
    // A fixed step ignores the clock altogether, so game time and real time advance by the same
    // amount however long the frame took.
    if (fixedStep_ > 0) {
        Step(fixedStep_);
        return;
    }
    auto now = frameClock_ ? frameClock_() : std::chrono::steady_clock::now();
    // A clock that went back counts as no time; a stall moves the game a third of a second,
    // while the real time (the frame-rate watcher's) is what passed.
    const double real = hasLastFrame_ ? std::max(0.0, std::chrono::duration<double>(now - lastFrame_).count()) : 1.0 / 60.0;
    lastFrame_ = now;
    hasLastFrame_ = true;
    Step(std::min(real, 1.0 / 3.0), real);
}

void Engine::Step(double dt) { Step(dt, dt); }

// dt is unscaled; timeScale_ affects delta_ and time_ alone. With dt 0.02 and a scale of 0.5,
// time_ gains 0.01 and unscaledTime_ gains 0.02. realSeconds goes into realTime_ and nothing else.
void Engine::Step(double dt, double realSeconds) {
    if (hasQuit_) return;
    realTime_ += realSeconds;
    // While this is set, LoadScene and Quit record the request instead of acting on it, since the
    // walks below are still using the components.
    inFrame_ = true;
    ++frameCount_;
    unscaledDelta_ = static_cast<float>(dt);
    delta_ = static_cast<float>(dt * timeScale_);
    time_ += delta_;
    unscaledTime_ += dt;
    WallClock::Tick(dt);

    RunPhase(FramePhase::Input);
    RunUpdates();
    RunPhase(FramePhase::Update);
    // Runs ahead of RunCalls, so a call that a routine schedules with no delay still runs in this
    // frame.
    RunRoutines();
    RunCalls();
    RunPhase(FramePhase::Routines);
    RunPhase(FramePhase::Tweens);
    RunLateUpdates();
    RunPhase(FramePhase::LateUpdate);
    RunPhase(FramePhase::Triggers);
    // After the last component steps and before Render, so what they scheduled for destruction
    // stays usable through the frame but is gone when it is drawn.
    RunDestruction();
    RunPhase(FramePhase::Destruction);
    RunSceneSwitch();
    RunPhase(FramePhase::Render);
    inFrame_ = false;
    // inFrame_ must already be cleared here, or Quit would just record the request again.
    if (quitRequested_) Quit();
}

void Engine::RunFrames(int frames, double dt) {
    for (int i = 0; i < frames && !hasQuit_; ++i) Step(dt);
}

// Rounds to the nearest whole number of frames: 1 second at 0.3 is 3.33 and runs 3 frames. dt must
// be above zero.
void Engine::RunSeconds(double seconds, double dt) {
    int frames = static_cast<int>(seconds / dt + 0.5);
    RunFrames(frames, dt);
}

// Zero or a negative step hands the pace back to the clock.
void Engine::SetFixedStep(double dt) { fixedStep_ = dt > 0 ? dt : 0; }

void Engine::RunPhase(FramePhase p) {
    auto& list = phaseServices_[static_cast<int>(p)];
    // The size is read again each time round, so a service added to this phase by another's
    // OnPhase is run in the same pass.
    for (size_t i = 0; i < list.size(); ++i) list[i]->OnPhase(p);
}

namespace {

// Word i / 64 holds the bit, at position i % 64: index 70 is bit 6 of word 1.
void SetBit(std::vector<uint64_t>& bits, size_t i, bool on) {
    const uint64_t m = uint64_t{1} << (i & 63);
    if (on)
        bits[i >> 6] |= m;
    else
        bits[i >> 6] &= ~m;
}

bool GetBit(const std::vector<uint64_t>& bits, size_t i) { return (bits[i >> 6] >> (i & 63)) & 1; }

}  // namespace

// Visits the set bits below n in ascending order. The word is read afresh after each visit, so
// marks that a visit sets or clears further ahead take effect in the same walk, even when the
// vector has grown meanwhile.
template <class F>
void Engine::ForEachMarked(const std::vector<uint64_t>& bits, size_t n, F&& visit) {
    for (size_t i = 0; i < n;) {
        const size_t w = i >> 6;
        // Masks off the bits already passed: at i = 70 the lower 6 bits of word 1 are dropped. If
        // nothing is left, the walk jumps to the next word, so a stretch without marks costs one
        // test per 64 components.
        const uint64_t word = bits[w] & (~uint64_t{0} << (i & 63));
        if (!word) {
            i = (w + 1) << 6;
            continue;
        }
        i = (w << 6) + static_cast<size_t>(std::countr_zero(word));
        // The last word may also hold marks of components attached during the walk, which lie at n
        // or beyond.
        if (i >= n) break;
        visit(i);
        ++i;
    }
}

// Derives the three marks from the component's flags. Call it after changing enableSent_,
// started_, noUpdate_ or noLateUpdate_, or the loops will miss the component or keep visiting it
// for nothing. A component that is not in the list at its own index is left alone.
void Engine::MarkSteps(const Component& c) {
    const int i = c.order_;
    if (i < 0 || i >= static_cast<int>(components_.size()) || components_[i] != &c) return;
    SetBit(startBits_, i, c.enableSent_ && !c.started_);
    SetBit(updateBits_, i, c.enableSent_ && !c.noUpdate_);
    SetBit(lateBits_, i, c.enableSent_ && !c.noLateUpdate_);
}

// Creation order, over the components there were when the loop began; one enabled (or
// created) by a step ahead of the walk is reached in the same loop, as before.
void Engine::RunUpdates() {
    // Starts run as a pass of their own before the updates. A component enabled during the update
    // pass has its marks but not started_, so it is passed over there and gets OnStart and its
    // first OnUpdate in the next frame.
    const size_t n = components_.size();
    ForEachMarked(startBits_, n, [this](size_t i) {
        Component* c = components_[i];
        if (c && !c->started_ && c->enableSent_ && c->IsActiveAndEnabled()) {
            // Set before the call, so a nested or failing OnStart does not lead to a second one.
            c->started_ = true;
            MarkSteps(*c);
            // Taken beforehand because OnStart may delete the component, after which c must not be
            // read.
            const ObjectId id = c->Id();
            Guard(*c, "OnStart", [c] { c->OnStart(); });
            // After its own start, so fields a component fills there are not reported.
            if (Object::Find(id) == c && !c->pendingDestroy_) ReportEmptyRefs(*c);
        }
    });
    ForEachMarked(updateBits_, n, [this](size_t i) {
        Component* c = components_[i];
        if (c && !c->noUpdate_ && c->started_ && c->enableSent_ && c->IsActiveAndEnabled()) {
            Guard(*c, "OnUpdate", [c] { c->OnUpdate(); });
            // The default step marks a type without one of its own; drop it from the list.
            // (A component deleted by its own step has left a null behind: not read.)
            if (components_[i] == c && c->noUpdate_) MarkSteps(*c);
        }
    });
}

void Engine::RunLateUpdates() {
    // There is no start pass here: a component enabled since RunUpdates made its starts is not
    // started yet and waits for the next frame.
    const size_t n = components_.size();
    ForEachMarked(lateBits_, n, [this](size_t i) {
        Component* c = components_[i];
        if (c && !c->noLateUpdate_ && c->started_ && c->enableSent_ && c->IsActiveAndEnabled()) {
            Guard(*c, "OnLateUpdate", [c] { c->OnLateUpdate(); });
            if (components_[i] == c && c->noLateUpdate_) MarkSteps(*c);
        }
    });
}

// Takes an id rather than a pointer, because the step that threw may have destroyed its component.
// The lookup then gives null and the shorter message is logged.
void Engine::LogStepError(ObjectId id, const char* step, const char* what) {
    auto* c = dynamic_cast<Component*>(Object::Find(id));
    if (c && c->GetNode())
        Log::Error("{}.{} on {} threw: {}", c->TypeName(), step, c->GetNode()->Path(), what);
    else
        Log::Error("{} of a destroyed component threw: {}", step, what);
}

// ---------------------------------------------------------------- lifecycle

void Engine::OnAttached(Component& c, bool runLifecycle) {
    // order_ is the component's index in components_ and in the three bit sets; MarkSteps and
    // ForgetComponent rely on it.
    c.order_ = static_cast<int>(components_.size());
    components_.push_back(&c);
    // One word covers 64 components, so the 1st and the 65th each add a word to every set.
    if (components_.size() > startBits_.size() * 64) {
        startBits_.push_back(0);
        updateBits_.push_back(0);
        lateBits_.push_back(0);
    }
    if (!runLifecycle) return;
    Node* n = c.node_;
    // On an inactive node, or in a scene that is not running, created_ stays false and Activate
    // sends OnCreate later.
    if (!n->activeInHierarchy_ || !n->scene_ || !n->scene_->running_) return;
    ObjectId id = c.Id();
    c.created_ = true;
    Guard(c, "OnCreate", [&c] { c.OnCreate(); });
    // OnCreate may have deleted the component, so c is not touched again unless its id is still
    // known.
    if (!Object::Find(id)) return;
    // Everything is tested again because OnCreate may have disabled the component, deactivated the
    // node, or set off an Activate that already sent OnEnable.
    if (c.enabled_ && !c.enableSent_ && !c.destroyed_ && n->activeInHierarchy_) {
        c.enableSent_ = true;
        MarkSteps(c);
        Guard(c, "OnEnable", [&c] { c.OnEnable(); });
    }
}

// Leaves a null in the list instead of closing the gap, since a loop may be walking it by index.
// CompactComponents moves the rest down later.
void Engine::ForgetComponent(Component& c) {
    if (c.order_ >= 0 && c.order_ < static_cast<int>(components_.size()) && components_[c.order_] == &c) {
        const size_t i = static_cast<size_t>(c.order_);
        components_[i] = nullptr;
        SetBit(startBits_, i, false);
        SetBit(updateBits_, i, false);
        SetBit(lateBits_, i, false);
        // Keeps the lowest hole: 40 and then 12 gives 12. The dirty flag has to be asked first,
        // because firstHole_ rests at 0 while there are no holes and no index is below that.
        if (!componentsDirty_ || i < firstHole_) firstHole_ = i;
        componentsDirty_ = true;
    }
    c.order_ = -1;
}

void Engine::Activate(Node& root) {
    Node::NoteTreeChange();
    // A count rather than a flag, because the steps called below may start another such walk
    // before this one ends.
    ++treeLock_;
    // Walk in tree order; children and components added during the walk are seen too,
    // and the flags keep every step to once.
    auto walk = [this](auto&& self, Node& n) -> void {
        // Tested on entry to each node, since a step that ran earlier in the walk may have
        // deactivated or condemned this branch.
        if (!n.activeInHierarchy_ || n.pendingDestroy_) return;
        for (size_t i = 0; i < n.components_.size(); ++i) {
            Component* c = n.components_[i].get();
            if (c->pendingDestroy_ || c->destroyed_) continue;
            if (!c->created_) {
                c->created_ = true;
                Guard(*c, "OnCreate", [c] { c->OnCreate(); });
            }
            // Read after OnCreate, which may have disabled the component or deactivated its node.
            // enableSent_ is set before OnEnable so that a nested walk does not send it twice.
            if (c->enabled_ && !c->enableSent_ && n.activeInHierarchy_) {
                c->enableSent_ = true;
                MarkSteps(*c);
                Guard(*c, "OnEnable", [c] { c->OnEnable(); });
            }
        }
        for (size_t i = 0; i < n.children_.size(); ++i) self(self, *n.children_[i]);
    };
    walk(walk, root);
    --treeLock_;
}

void Engine::Deactivate(Node& root) {
    Node::NoteTreeChange();
    ++treeLock_;
    auto walk = [this](auto&& self, Node& n) -> void {
        for (size_t i = 0; i < n.components_.size(); ++i) {
            Component* c = n.components_[i].get();
            // Pairs each OnDisable with an earlier OnEnable; a component that never had one gets
            // nothing.
            if (c->enableSent_) {
                c->enableSent_ = false;
                MarkSteps(*c);
                Guard(*c, "OnDisable", [c] { c->OnDisable(); });
            }
            // Routines end with deactivation, even those of a disabled component. Scheduled calls
            // are not touched here and still run while the node is inactive.
            StopRoutinesOf(*c);
        }
        for (size_t i = 0; i < n.children_.size(); ++i) self(self, *n.children_[i]);
    };
    walk(walk, root);
    --treeLock_;
}

// Queues the node once, however often it is asked for. The node stays in the tree until
// RunDestruction, and pendingDestroy_ keeps Activate from entering it meanwhile.
void Engine::ScheduleDestroy(Node* node) {
    if (!node || node->pendingDestroy_) return;
    Node::NoteTreeChange();
    node->pendingDestroy_ = true;
    destroyNodes_.push_back(node);
}

void Engine::ScheduleDestroy(Component* c) {
    if (!c || c->pendingDestroy_) return;
    Node::NoteTreeChange();
    c->pendingDestroy_ = true;
    destroyComponents_.push_back(c);
}

// Takes the subtree down in three passes: OnDisable throughout while it is live, then OnDestroy
// from parents to children, then detaching and freeing. No component is freed by the walk itself,
// so a child's OnDestroy can still look at its parent.
void Engine::DestroyNow(Node& node) {
    Node::NoteTreeChange();
    ++treeLock_;
    bool live = node.activeInHierarchy_ && node.scene_ && node.scene_->running_;
    if (live) Deactivate(node);
    auto walk = [this](auto&& self, Node& n) -> void {
        n.pendingDestroy_ = true;
        for (auto& [t, s] : services_) s->OnNodeDestroyed(n);
        for (size_t i = 0; i < n.components_.size(); ++i) {
            Component* c = n.components_[i].get();
            // Skips a component that already had its OnDestroy, which keeps that step to once.
            if (c->destroyed_) continue;
            c->destroyed_ = true;
            c->pendingDestroy_ = true;
            StopRoutinesOf(*c);
            CancelCallsOf(*c);
            // A component that never became active had no OnCreate, so it gets no OnDestroy
            // either.
            if (c->created_) Guard(*c, "OnDestroy", [c] { c->OnDestroy(); });
        }
        for (size_t i = 0; i < n.children_.size(); ++i) self(self, *n.children_[i]);
    };
    walk(walk, node);
    --treeLock_;
    // Receives ownership from the tree, so the subtree is freed after it has been unlinked and the
    // walk is over.
    std::unique_ptr<Node> holder;
    node.DetachChild(&node, holder);
    holder.reset();
}

// Sends OnDisable if it is owed, then OnDestroy, and frees the component at once. The reference is
// dead when this returns.
void Engine::DestroyNow(Component& c) {
    if (c.destroyed_) return;
    Node::NoteTreeChange();
    ++treeLock_;
    if (c.enableSent_) {
        c.enableSent_ = false;
        MarkSteps(c);
        Guard(c, "OnDisable", [&c] { c.OnDisable(); });
    }
    c.destroyed_ = true;
    c.pendingDestroy_ = true;
    StopRoutinesOf(c);
    CancelCallsOf(c);
    if (c.created_) Guard(c, "OnDestroy", [&c] { c.OnDestroy(); });
    --treeLock_;
    auto& list = c.node_->components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &c) {
            // Held here while its slot is erased, so the destructor runs with the node's list
            // already without it.
            std::unique_ptr<Component> holder = std::move(*it);
            list.erase(it);
            return;
        }
    }
}

void Engine::RunDestruction() {
    // Destroy steps may destroy more; keep going until nothing is pending.
    for (int round = 0; round < 16 && (!destroyNodes_.empty() || !destroyComponents_.empty()); ++round) {
        // Entries appended while this loop runs are taken in the same round; components queued
        // while the nodes below go wait for the next one. Get gives null for what has already
        // died, for example along with its parent. Anything left after 16 rounds stays queued for
        // the next call.
        for (size_t i = 0; i < destroyComponents_.size(); ++i)
            if (Component* c = destroyComponents_[i].Get()) DestroyNow(*c);
        destroyComponents_.clear();
        for (size_t i = 0; i < destroyNodes_.size(); ++i)
            if (Node* n = destroyNodes_[i].Get()) DestroyNow(*n);
        destroyNodes_.clear();
    }
    CompactComponents();
}

// Closes the holes and keeps creation order. With A, null, B, C and the first hole at 1, B moves
// to 1 and C to 2, their marks move along, and the list shrinks to 3.
void Engine::CompactComponents() {
    if (!componentsDirty_) return;
    // Entries below the first hole keep their places (and their marks).
    size_t w = firstHole_;
    for (size_t r = firstHole_; r < components_.size(); ++r) {
        Component* c = components_[r];
        if (!c) continue;
        // Must follow the move, or MarkSteps would find another component at the old index and
        // ignore this one.
        c->order_ = static_cast<int>(w);
        components_[w] = c;
        SetBit(startBits_, w, GetBit(startBits_, r));
        SetBit(updateBits_, w, GetBit(updateBits_, r));
        SetBit(lateBits_, w, GetBit(lateBits_, r));
        ++w;
    }
    // Clears the marks left past the new end; a component attached there later would otherwise
    // begin with those of the one that moved away.
    for (size_t i = w; i < components_.size(); ++i) {
        SetBit(startBits_, i, false);
        SetBit(updateBits_, i, false);
        SetBit(lateBits_, i, false);
    }
    components_.resize(w);
    componentsDirty_ = false;
    firstHole_ = 0;
}

// ---------------------------------------------------------------- routines

RoutineId Engine::StartRoutine(Component& owner, Routine routine) {
    // Takes over the coroutine and runs it straight to its first wait. Returns 0 if it is empty or
    // the owner's node is inactive. A routine that ends without waiting still gets an id, but
    // never enters the list.
    auto h = routine.Release();
    if (!h) return 0;
    if (!owner.node_ || !owner.node_->activeInHierarchy_) {
        Log::Warning("{} on {}: a routine cannot start on an inactive node", owner.TypeName(),
                     owner.node_ ? owner.node_->Path() : std::string("?"));
        h.destroy();
        return 0;
    }
    RoutineId id = ++nextRoutineId_;
    bool finished;
    try {
        finished = Drive(h);
    } catch (...) {
        finished = true;
    }
    if (finished) {
        LogRoutineError(owner.Id(), h);
        h.destroy();
        return id;
    }
    // The frame number keeps RunRoutines from advancing it again in the frame that started it, so
    // a one-frame wait really lasts until the next frame.
    routines_.push_back({id, Handle<Component>(&owner), h, frameCount_, false});
    return id;
}

namespace {

// A finished child routine goes; its error becomes the parent's. True when the parent
// ends with that error.
bool EndChild(Routine::promise_type& p) {
    // Copied out first, because destroying the child frees the promise that holds it.
    auto err = p.child.promise().error;
    p.child.destroy();
    p.child = {};
    p.wait = Routine::Wait::None;
    if (!err) return false;
    p.error = err;
    return true;
}

}  // namespace

void Engine::LogRoutineError(ObjectId owner, Routine::HandleType h) {
    if (!h.promise().error) return;
    // Rethrowing is the way to get at the message inside a stored exception.
    try {
        std::rethrow_exception(h.promise().error);
    } catch (const std::exception& e) {
        LogStepError(owner, "routine", e.what());
    } catch (...) {
        LogStepError(owner, "routine", "unknown exception");
    }
}

// Resumes a routine until it has to wait, and returns true once it has ended. A newly awaited
// child is driven on the spot; if it ends without waiting, the parent goes on at once, so a chain
// of such children costs no frames.
bool Engine::Drive(Routine::HandleType h) {
    h.resume();
    for (;;) {
        if (h.done()) return true;
        auto& p = h.promise();
        // Cleared so that this first run happens once; from then on TickRoutine advances the
        // child.
        if (p.wait == Routine::Wait::Child && p.childFresh) {
            p.childFresh = false;
            if (Drive(p.child)) {
                if (EndChild(p)) return true;
                h.resume();
                continue;
            }
        }
        return false;
    }
}

// Advances a routine if its wait is over and returns true when it has ended. A wait on a child
// goes down to the innermost routine, and when that ends its parent resumes in the same frame, or
// ends too if the child left an error.
bool Engine::TickRoutine(Routine::HandleType h) {
    auto& p = h.promise();
    switch (p.wait) {
        case Routine::Wait::Child:
            if (TickRoutine(p.child)) return EndChild(p) || Drive(h);
            return false;
        case Routine::Wait::Seconds:
            return time_ + 1e-9 >= p.wakeAt ? Drive(h) : false;
        case Routine::Wait::UnscaledSeconds:
            // Summed steps can land a hair under the wake time: ten doubles of 0.1 add up to
            // 0.9999999999999999. The tolerance keeps that from costing one more frame.
            return unscaledTime_ + 1e-9 >= p.wakeAt ? Drive(h) : false;
        case Routine::Wait::Until:
            // An empty condition counts as met.
            if (p.until && !p.until()) return false;
            // Dropped before resuming, so whatever the condition captured is released before the
            // routine moves on.
            p.until = nullptr;
            return Drive(h);
        case Routine::Wait::Frame:
        case Routine::Wait::None:
            return Drive(h);
    }
    return false;
}

// A routine may start or stop others while it runs. New entries are appended and skipped by their
// start frame, stopped ones are just marked, and the coroutine frames are freed after the loop.
void Engine::RunRoutines() {
    for (size_t i = 0; i < routines_.size(); ++i) {
        if (!routines_[i].handle || routines_[i].stopped) continue;
        if (routines_[i].startFrame == frameCount_) continue;
        Component* owner = routines_[i].owner.Get();
        if (!owner || !owner->node_ || !owner->node_->activeInHierarchy_) {
            routines_[i].stopped = true;
            continue;
        }
        // Copied because routines_ may reallocate during the tick; the entry is looked up by index
        // again afterwards for the same reason.
        auto h = routines_[i].handle;
        ObjectId ownerId = owner->Id();
        bool finished;
        try {
            finished = TickRoutine(h);
        } catch (const std::exception& e) {
            LogStepError(ownerId, "routine", e.what());
            finished = true;
        }
        if (finished) {
            LogRoutineError(ownerId, h);
            routines_[i].stopped = true;
        }
    }
    // Drop finished and stopped routines, keeping the order of the rest.
    size_t w = 0;
    for (size_t r = 0; r < routines_.size(); ++r) {
        if (routines_[r].stopped) {
            if (routines_[r].handle) routines_[r].handle.destroy();
            continue;
        }
        routines_[w++] = routines_[r];
    }
    routines_.resize(w, RoutineEntry{});
}

// Marks the entry and leaves the frame alone: a routine may stop itself, and a coroutine must not
// be destroyed while it runs. One that does so carries on to its next wait and is not resumed.
void Engine::StopRoutine(RoutineId id) {
    for (auto& r : routines_)
        if (r.id == id) r.stopped = true;
}

void Engine::StopRoutinesOf(const Component& owner) {
    ObjectId oid = owner.Id();
    for (auto& r : routines_)
        if (r.owner.Id() == oid) r.stopped = true;
}

int Engine::RoutineCount() const {
    int n = 0;
    // Stopped entries can linger until the next RunRoutines, so the size of the list would count
    // too many.
    for (auto& r : routines_) n += !r.stopped;
    return n;
}

// ---------------------------------------------------------------- scheduled calls

void Engine::ScheduleCall(Component& owner, std::string_view name, float delay, float interval,
                          std::function<void()> fn) {
    // The due time is on the scaled clock, so at half speed a delay of 1 takes 2 unscaled seconds.
    // An interval of 0 or less makes a single call. The same name may be scheduled several times,
    // and CancelCall then cancels them all.
    calls_.push_back({Handle<Component>(&owner), std::string(name), time_ + delay, interval, std::move(fn), false});
}

// Marks instead of erasing, because it may be called from a scheduled function while RunCalls is
// walking the list.
void Engine::CancelCall(const Component& owner, std::string_view name) {
    for (auto& c : calls_)
        if (c.owner.Id() == owner.Id() && c.name == name) c.cancelled = true;
}

void Engine::CancelCallsOf(const Component& owner) {
    for (auto& c : calls_)
        if (c.owner.Id() == owner.Id()) c.cancelled = true;
}

bool Engine::IsCallScheduled(const Component& owner, std::string_view name) const {
    for (auto& c : calls_)
        if (!c.cancelled && c.owner.Id() == owner.Id() && c.name == name) return true;
    return false;
}

// The count is fixed first, so a call scheduled by another call waits for the next frame even with
// no delay. Entries are erased after the loop, which keeps the indices valid throughout.
void Engine::RunCalls() {
    const size_t n = calls_.size();
    for (size_t i = 0; i < n; ++i) {
        if (calls_[i].cancelled) continue;
        if (!calls_[i].owner) {
            calls_[i].cancelled = true;
            continue;
        }
        if (time_ + 1e-9 < calls_[i].due) continue;
        // Move the function out while it runs: it may schedule more calls (the list grows).
        std::function<void()> fn = std::move(calls_[i].fn);
        // The next due time builds on the last one, not on now, so lateness does not add up: due
        // at 1.0 with an interval of 0.5 but run at 1.02, it is next due at 1.5. A repeating call
        // runs at most once a frame.
        bool repeat = calls_[i].interval > 0;
        if (repeat)
            calls_[i].due += calls_[i].interval;
        else
            calls_[i].cancelled = true;
        ObjectId ownerId = calls_[i].owner.Id();
        try {
            if (fn) fn();
        } catch (const std::exception& e) {
            LogStepError(ownerId, "scheduled call", e.what());
        }
        // Put back unless the function cancelled itself. The entry is indexed afresh, as the list
        // may have been reallocated during the call.
        if (repeat && !calls_[i].cancelled) calls_[i].fn = std::move(fn);
    }
    std::erase_if(calls_, [](const CallEntry& c) { return c.cancelled; });
}

// ---------------------------------------------------------------- scenes

Scene& Engine::TargetScene() { return building_ ? *building_ : *active_; }

// Replaces the active scene immediately, even inside a frame, where LoadScene would wait. The
// reference stays good until the scene is replaced in turn.
Scene& Engine::CreateScene(std::string_view name) {
    auto s = std::make_unique<Scene>(name);
    Scene& ref = *s;
    ReplaceActiveScene(std::move(s));
    return ref;
}

// While the builder runs, TargetScene answers with s; the previous target comes back afterwards,
// so builds can nest. If the builder throws a std::exception, the scene keeps what was built so
// far and is still used.
void Engine::BuildInto(Scene& s, const SceneInfo& info) {
    Scene* prev = building_;
    building_ = &s;
    try {
        if (info.builder) info.builder(s);
    } catch (const std::exception& e) {
        Log::Error("building scene {} failed: {}", s.Name(), e.what());
    }
    building_ = prev;
}

bool Engine::LoadScene(std::string_view name) {
    const SceneInfo* info = SceneRegistry::Find(name);
    if (!info) {
        Log::Error("LoadScene: no scene named {}", name);
        return false;
    }
    // True here means accepted, not loaded. A second request in the same frame overwrites the
    // first.
    if (inFrame_) {
        pendingSceneSwitch_ = name;
        return true;
    }
    auto s = std::make_unique<Scene>(name);
    BuildInto(*s, *info);
    ReplaceActiveScene(std::move(s));
    return true;
}

// One load is pending at a time. A new one discards the scene staged for the last, and whoever
// holds the replaced load sees no more progress from it. An unknown name gives back a failed load
// and leaves the pending one alone.
std::shared_ptr<SceneLoad> Engine::LoadSceneAsync(std::string_view name) {
    auto load = std::make_shared<SceneLoad>();
    load->name = name;
    if (!SceneRegistry::Find(name)) {
        Log::Error("LoadSceneAsync: no scene named {}", name);
        load->failed = true;
        return load;
    }
    if (pendingLoad_) Log::Warning("LoadSceneAsync: {} replaces the pending load of {}", name, pendingLoad_->name);
    staged_.reset();
    pendingLoad_ = load;
    pendingLoadStart_ = unscaledTime_;
    return load;
}

void Engine::RunSceneSwitch() {
    if (!pendingSceneSwitch_.empty()) {
        std::string name = std::move(pendingSceneSwitch_);
        // Cleared explicitly, since a moved-from string may hold anything and an empty name is
        // what means no switch.
        pendingSceneSwitch_.clear();
        // Lowered so that LoadScene does the work now instead of queueing the name once more.
        inFrame_ = false;
        LoadScene(name);
        inFrame_ = true;
    }
    if (!pendingLoad_) return;
    const SceneInfo* info = SceneRegistry::Find(pendingLoad_->name);
    if (!info) {
        pendingLoad_->failed = true;
        pendingLoad_.reset();
        return;
    }
    // Built once, at the first switch point after the request, and kept aside until its load time
    // has passed and activation is allowed.
    if (!staged_) {
        staged_ = std::make_unique<Scene>(pendingLoad_->name);
        BuildInto(*staged_, *info);
    }
    double elapsed = unscaledTime_ - pendingLoadStart_;
    bool loaded = info->loadSeconds <= 0 || elapsed >= info->loadSeconds;
    // Climbs to 0.9 with unscaled time and waits there for activation: 1 second into a 2 second
    // load gives 0.45.
    pendingLoad_->progress = loaded ? 0.9f : static_cast<float>(0.9 * elapsed / info->loadSeconds);
    if (loaded && pendingLoad_->allowActivation) {
        // Moved out before the switch, because the new scene's first steps may ask for another
        // load, which would then take pendingLoad_. isDone is set after those steps have run.
        auto load = std::move(pendingLoad_);
        ReplaceActiveScene(std::move(staged_));
        load->progress = 1;
        load->isDone = true;
    }
}

// The old scene is destroyed completely, last root first, while it is still the active one; after
// that the new one takes its place and goes live. The persistent scene is not touched, and
// services hear of the change last.
void Engine::ReplaceActiveScene(std::unique_ptr<Scene> next) {
    if (activeOwned_) {
        Scene& old = *activeOwned_;
        while (!old.roots_.empty()) DestroyNow(*old.roots_.back());
    }
    activeOwned_ = std::move(next);
    active_ = activeOwned_.get();
    ActivateScene(*active_);
    for (auto& [t, s] : services_) s->OnSceneChanged();
}

void Engine::ActivateScene(Scene& s) {
    s.running_ = true;
    // Indexed with a live size, so roots added by the steps of earlier ones are reached as well.
    for (size_t i = 0; i < s.roots_.size(); ++i) {
        Node& r = *s.roots_[i];
        r.UpdateActiveInHierarchy();
        if (r.activeInHierarchy_) Activate(r);
    }
}

// Moves the whole tree that holds the node, since its root is what a scene owns. Calling it again
// for a tree already there does nothing.
void Engine::KeepAcrossScenes(Node* node) {
    if (!node) return;
    Node* root = node;
    while (root->parent_) root = root->parent_;
    if (root->scene_ == persistent_) return;
    // Noted before the move: a live tree changes scene without OnDisable or OnEnable, while one
    // from a scene that is not running yet goes live now.
    bool wasLive = root->activeInHierarchy_ && root->scene_ && root->scene_->running_;
    std::unique_ptr<Node> holder;
    root->DetachChild(root, holder);
    if (!holder) return;
    persistent_->roots_.push_back(std::move(holder));
    root->SetSceneRecursive(persistent_);
    if (!wasLive && root->activeInHierarchy_) Activate(*root);
}

namespace {

// The first active node called `name` in the subtree of `n`, `n` itself included, depth first.
Node* FirstActiveNamed(Node& n, std::string_view name) {
    // An inactive node hides its whole subtree from the search.
    if (!n.ActiveInHierarchy()) return nullptr;
    if (n.Name() == name) return &n;
    for (int i = 0; i < n.ChildCount(); ++i)
        if (Node* f = FirstActiveNamed(*n.Child(i), name)) return f;
    return nullptr;
}

// Cuts the next name off `path` (up to the next "/"), leaving the separator in place.
std::string_view NextName(std::string_view& path) {
    // Keeping the separator lets the caller tell the two kinds apart: from "a//b" this returns "a"
    // and leaves "//b".
    size_t end = path.find('/');
    std::string_view name = path.substr(0, end);
    path = end == std::string_view::npos ? std::string_view{} : path.substr(end);
    return name;
}

}  // namespace

// Paths: names joined by "/" (the child of that name) or by "//" (the first active node of that
// name anywhere below). A leading "//" searches every root; a plain first name is a root, or,
// when no root has that name, the first active node of that name anywhere. So "//item4//buy",
// "UIShop(Clone)//close" and "Canvas/UIGameMain/buy" all resolve.
Node* Engine::FindNode(std::string_view path) const {
    // The active scene is searched before the persistent one, so its nodes win when names are
    // equal.
    const Scene* scenes[] = {active_, persistent_};
    bool anywhere = path.starts_with("//");
    if (anywhere) path.remove_prefix(2);
    std::string_view name = NextName(path);
    // An empty name finds nothing, so "", "/a" and "a/" all give null.
    if (name.empty()) return nullptr;
    Node* n = nullptr;
    if (!anywhere)
        for (const Scene* s : scenes)
            if ((n = s->FindRoot(name))) break;
    for (const Scene* s : scenes)
        for (size_t i = 0; !n && i < s->roots_.size(); ++i) n = FirstActiveNamed(*s->roots_[i], name);
    while (n && !path.empty()) {
        bool below = path.starts_with("//");
        path.remove_prefix(below ? 2 : 1);
        name = NextName(path);
        if (name.empty()) return nullptr;
        if (!below) {
            n = n->FindChild(name);
            continue;
        }
        // Begins at the children, so n itself never matches its own "//" step: "a//a" needs a
        // second node named a.
        Node* found = nullptr;
        for (int i = 0; !found && i < n->ChildCount(); ++i) found = FirstActiveNamed(*n->Child(i), name);
        n = found;
    }
    return n;
}

// ---------------------------------------------------------------- services and quitting

void Engine::AddService(std::type_index t, std::unique_ptr<EngineService> s) {
    // Each set bit of the mask puts the service on the list of the phase with that number, so bits
    // 0 and 3 mean phases 0 and 3. Those lists hold plain pointers; services_ owns the object.
    unsigned phases = s->Phases();
    for (int p = 0; p < static_cast<int>(FramePhase::Count); ++p)
        if (phases & (1u << p)) phaseServices_[p].push_back(s.get());
    services_.emplace(t, std::move(s));
}

int Engine::AddQuitListener(std::function<void()> fn) {
    quitListeners_.emplace_back(++nextQuitId_, std::move(fn));
    return nextQuitId_;
}

void Engine::RemoveQuitListener(int id) {
    std::erase_if(quitListeners_, [id](auto& p) { return p.first == id; });
}

// Does nothing once quitting has happened or is under way. Inside a frame it leaves a request that
// Step picks up when the frame is over.
void Engine::Quit() {
    if (hasQuit_ || tearingDown_) return;
    if (inFrame_) {
        quitRequested_ = true;
        return;
    }
    // Goes by created_ alone, so disabled components and those on inactive nodes are told too.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && c->created_ && !c->destroyed_) Guard(*c, "OnQuit", [c] { c->OnQuit(); });
    }
    // A copy, because a listener may add or remove listeners; one removed during this loop is
    // still called. The nodes still exist at this point.
    auto listeners = quitListeners_;
    for (auto& [id, fn] : listeners) fn();
    TearDown();
}

// Passes the notice on at once and changes no engine state, so it can come more than once and the
// game can carry on afterwards.
void Engine::Suspend() {
    if (hasQuit_ || tearingDown_) return;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && c->created_ && !c->destroyed_) Guard(*c, "OnSuspend", [c] { c->OnSuspend(); });
    }
}

// tearingDown_ turns away a Quit or Suspend made from an OnDestroy step. A staged scene is dropped
// without having gone live.
void Engine::TearDown() {
    tearingDown_ = true;
    staged_.reset();
    pendingLoad_.reset();
    // The active scene goes first, so its components can still find nodes of the persistent one in
    // their OnDestroy.
    for (Scene* s : {active_, persistent_})
        while (s && !s->roots_.empty()) DestroyNow(*s->roots_.back());
    // Handles what the destroy steps queued on the way and closes the holes in the component list.
    RunDestruction();
    hasQuit_ = true;
    tearingDown_ = false;
}

}  // namespace reef

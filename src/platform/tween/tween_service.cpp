/*
 * Runs pooled tweens and sequences: each frame it moves their clocks, writes the eased values and
 * fires their hooks. Update tries QuickStep first and otherwise goes through Advance, Seek and
 * Render, which ends in ApplyProgress or, for a sequence, in DriveParts and so back in Seek for
 * its parts. Records are named by slot index and generation. Killing only marks a record, changes
 * its generation and queues it in dying_; Collect returns the slot to the pool after the pass, so
 * hooks may kill or create tweens while the lists are being walked.
 */
#include "platform/tween/tween_service.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/log.h"
#include "platform/tween/tween_apply.h"

namespace reef {

using tween_detail::Kind;
using tween_detail::kNoParent;
using tween_detail::ObjectKind;
using tween_detail::Record;

namespace {

// Clocks are summed from float frame times; this much short of an end counts as there.
constexpr double kEps = 1e-5;

// First generation of a new record slot. Counting across services keeps a stale handle
// from an earlier engine from naming a record of a later one.
uint32_t g_generationSeed = 0;

// Zero is kept for "no tween" in handles and for callbacks in sequence parts, so the count wraps
// from 0xffffffff to 1.
uint32_t NextGeneration(uint32_t g) {
    ++g;
    return g ? g : 1;
}

Node* NodeOf(ObjectId id, ObjectKind kind) {
    if (kind != ObjectKind::Node) return nullptr;
    return static_cast<Node*>(Object::Find(id));
}

// Looks at the ancestors too, since a node goes when a parent above it is destroyed.
bool NodeGoing(const Node* n) {
    for (; n; n = n->Parent())
        if (n->IsPendingDestroy()) return true;
    return false;
}

// `kind` must match the object's real type, because it alone decides the cast.
bool ObjectGone(ObjectId id, ObjectKind kind) {
    Object* o = Object::Find(id);
    if (!o) return true;
    if (kind == ObjectKind::Node) return NodeGoing(static_cast<Node*>(o));
    if (kind == ObjectKind::Component) return NodeGoing(static_cast<Component*>(o)->GetNode());
    return false;
}

}  // namespace

TweenService::TweenService() {
    active_.reserve(1024);
    pending_.reserve(256);
    dying_.reserve(256);
    free_.reserve(1024);
}

TweenService::~TweenService() = default;

TweenService& TweenService::Current() { return Engine::Current().Service<TweenService>(); }

TweenService* TweenService::CurrentOrNull() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->FindService<TweenService>() : nullptr;
}

void TweenService::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Tweens) return;
    if (Engine* e = Engine::CurrentOrNull()) Update(e->DeltaTime(), e->UnscaledDeltaTime());
}

// ---------------------------------------------------------------- records

TweenRef TweenService::Make(Kind kind, float seconds) {
    // Records live in fixed chunks that do not move when the pool grows, so a Record& stays valid
    // even if a hook creates more tweens. A freed slot is reused before a new one is taken.
    uint32_t i;
    if (!free_.empty()) {
        i = free_.back();
        free_.pop_back();
    } else {
        if ((size_ & kChunkMask) == 0) {
            chunks_.push_back(std::make_unique<Record[]>(kChunkMask + 1));
            moreChunks_.push_back(std::make_unique<tween_detail::RecordMore[]>(kChunkMask + 1));
        }
        i = size_++;
        At(i).generation = NextGeneration(g_generationSeed += 7919);
        At(i).more = &moreChunks_[i >> kChunkBits][i & kChunkMask];
    }
    Record& r = At(i);
    // Slots keep their buffers when freed; a slot's first sequence or path gets room for a
    // usual one, so a sequence landing in a slot that held a smaller one does not grow there.
    tween_detail::RecordMore& m = *r.more;
    if (kind == Kind::Sequence && m.parts.capacity() < kUsualParts) {
        m.parts.reserve(kUsualParts);
        m.calls.reserve(kUsualCalls);
    } else if (kind == Kind::Path && m.points.capacity() < kUsualPathPoints) {
        m.points.reserve(kUsualPathPoints);
        m.lengths.reserve(kUsualPathSamples);
    }
    r.alive = true;
    r.pooled = false;
    r.kind = kind;
    // Negative, infinite and NaN durations become 0, which Seek treats as finished on its first
    // step.
    r.duration = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    r.ease = kind == Kind::Sequence ? Ease::Linear : defaultEase_;
    (updating_ ? pending_ : active_).push_back(i);
    // A tween made during Update went to pending_ and takes its first step in the next frame.
    return {i, r.generation};
}

// A handle to a dead tween fails on the generation, even after its slot has been given to another
// tween.
Record* TweenService::Find(TweenRef ref) {
    if (ref.generation == 0 || ref.index >= size_) return nullptr;
    Record& r = At(ref.index);
    return r.alive && r.generation == ref.generation ? &r : nullptr;
}

// Frees a sequence's remaining parts along with it, nested sequences included. The record must
// already be out of use, with its generation changed, as KillRecord leaves it.
void TweenService::Free(uint32_t i) {
    Record& r = At(i);
    if (r.kind == Kind::Sequence)
        for (const auto& part : r.more->parts) {
            if (part.childGeneration == 0) continue;
            Record& c = At(part.child);
            // A changed generation means the part was killed separately and sits in dying_ by
            // itself; freeing it here as well would put its slot in the pool twice.
            if (c.generation != part.childGeneration || c.pooled) continue;  // died on its own
            c.alive = false;
            c.generation = NextGeneration(c.generation);
            Free(part.child);
        }
    // Keep the buffers of the vectors and the id text for the next tween of this slot.
    tween_detail::RecordMore& m = *r.more;
    auto points = std::move(m.points);
    auto lengths = std::move(m.lengths);
    auto parts = std::move(m.parts);
    auto calls = std::move(m.calls);
    auto text = std::move(m.idText);
    points.clear();
    lengths.clear();
    parts.clear();
    calls.clear();
    text.clear();
    // Assigning a fresh value drops the old hooks and whatever their closures captured, while the
    // emptied buffers are put back below.
    m = tween_detail::RecordMore{};
    m.points = std::move(points);
    m.lengths = std::move(lengths);
    m.parts = std::move(parts);
    m.calls = std::move(calls);
    m.idText = std::move(text);
    // The generation must outlive the reset, or old handles could match the slot's next tween.
    const uint32_t gen = r.generation;
    r = Record{};
    r.generation = gen;
    r.more = &m;
    r.pooled = true;
    free_.push_back(i);
}

// Compacts active_ in place, keeping its order, then adds the pending tweens and frees the dead.
// Adopted parts leave the list though still alive, as their sequence drives them from then on.
// This must not run while the lists are being walked.
void TweenService::Collect() {
    // Nothing died, was adopted or was made: the lists are as they were.
    if (!listsDirty_ && pending_.empty() && dying_.empty()) return;
    listsDirty_ = false;
    auto keep = [this](uint32_t i) {
        const Record& r = At(i);
        return r.alive && r.parent == kNoParent;
    };
    size_t w = 0;
    for (uint32_t i : active_)
        if (keep(i)) active_[w++] = i;
    active_.resize(w);
    for (uint32_t i : pending_)
        if (keep(i)) active_.push_back(i);
    pending_.clear();
    for (uint32_t i : dying_) {
        // A part freed with its sequence earlier in this loop is already back in the pool.
        if (At(i).alive || At(i).pooled) continue;
        Free(i);
    }
    dying_.clear();
}

// Returns whether the record is still the same live tween; callers must stop touching its state on
// false. An exception is logged and does not end the tween.
bool TweenService::Fire(Record& r, TweenCallback& fn) {
    if (!fn) return r.alive;
    uint32_t gen = r.generation;
    // Run it moved out of its slot: a callback that sets a new one there (a loop hook that
    // changes what the next loops do) would otherwise destroy the closure that is running.
    // Moving keeps the captures inline: no allocation.
    TweenCallback running = std::move(fn);
    try {
        running();
    } catch (const std::exception& e) {
        Log::Error("tween callback threw: {}", e.what());
    } catch (...) {
        Log::Error("tween callback threw an unknown exception");
    }
    const bool same = r.alive && r.generation == gen;
    // The hook goes back only if the callback left the place empty, so a replacement it set wins.
    if (same && !fn) fn = std::move(running);
    return same;
}

// An object used as id ends the tween just as the target does; number and text ids tie it to
// nothing.
bool TweenService::Gone(const Record& r) const {
    if (r.target && ObjectGone(r.target, r.targetKind)) return true;
    return r.idKind == TweenTag::Kind::Object && ObjectGone(r.idObject, r.idObjectKind);
}

// ---------------------------------------------------------------- stepping

void TweenService::Update(float dt, float unscaledDt) {
    updating_ = true;
    // Hooks may kill tweens during the loop, but the list does not shrink before Collect, so these
    // indices hold.
    const size_t n = active_.size();
    for (size_t k = 0; k < n; ++k) {
        uint32_t i = active_[k];
        Record& r = At(i);
        if (!r.alive || r.parent != kNoParent || r.paused || r.done) continue;
        const double clock = r.clock + (r.unscaled ? unscaledDt : dt);
        if (!QuickStep(r, clock)) Advance(i, clock);
    }
    updating_ = false;
    Collect();
}

// Handles a plain step inside one loop, where no hook can be due. On false it has changed nothing,
// the clock included, so Advance can redo the step from the same clock.
bool TweenService::QuickStep(Record& r, double clock) {
    if (!r.started || r.kind == Kind::Sequence || r.hasUpdateHook) return false;
    const double pos = clock - r.delay;
    // The delay and the last step go to Advance. With a duration of 0.5 and 2 loops, that begins
    // at 0.99999 seconds.
    if (pos < 0 || (r.loops >= 0 && pos >= r.duration * r.loops - kEps)) return false;
    const double q = pos * r.inverseDuration;
    const int loop = static_cast<int>(q);
    // Crossing into another loop needs the loop hook. With a duration of 0.5, 0.6 seconds gives q
    // = 1.2, so loop 1 at t = 0.2, which a yoyo plays as 0.8.
    if (loop != r.loop) return false;
    if ((r.target || r.idKind == TweenTag::Kind::Object) && Gone(r)) return false;
    r.clock = clock;
    const double t = std::min(q - loop, 1.0);
    const bool backwards = r.loopMode == LoopMode::Yoyo && (loop & 1);
    const float lt = static_cast<float>(backwards ? 1 - t : t);
    const float e = r.hasCurve ? r.more->curve(lt) : EaseValue(r.ease, lt, r.overshoot);
    const int offset = r.loopMode == LoopMode::Incremental ? loop : 0;
    if (r.kind == Kind::Value && offset == 0 && r.write) {
        // Generic values, the most common tweens, skip the dispatch.
        double v[4];
        for (int k = 0; k < r.valueCount; ++k) v[k] = r.a[k] + (r.b[k] - r.a[k]) * e;
        r.write(v);
        return true;
    }
    tween_detail::ApplyProgress(r, e, offset, backwards, NodeOf(r.target, r.targetKind));
    return true;
}

// The full step of a top-level tween; `clock` counts the delay too. The check for gone objects
// comes first so that no value is written to a node on its way out.
void TweenService::Advance(uint32_t i, double clock) {
    Record& r = At(i);
    r.clock = clock;
    if (Gone(r)) {
        KillRecord(i, false);
        return;
    }
    if (clock + kEps < r.delay) return;
    if (!r.started) {
        Start(i);
        if (!r.alive) return;
    }
    // The tolerance lets a tween start slightly early: a delay of 1 and a clock of 0.999995 would
    // give a negative position, which Seek does not accept.
    Seek(i, std::max(0.0, clock - r.delay), true);
}

// Runs once, when the delay is over, so a delayed tween starts from the value its target has then.
// The start hook may kill the tween, so callers check `alive` afterwards.
void TweenService::Start(uint32_t i) {
    Record& r = At(i);
    r.started = true;
    if (r.kind == Kind::Sequence) {
        // From here on the length is fixed; until now it followed the settings of the parts.
        r.duration = EndOf(r);
        // Parts run in time order; equal times keep the order they were added in.
        auto& p = r.more->parts;
        for (size_t a = 1; a < p.size(); ++a)
            for (size_t b = a; b > 0 && p[b].at < p[b - 1].at; --b) std::swap(p[b], p[b - 1]);
    } else {
        tween_detail::CaptureStart(r, NodeOf(r.target, r.targetKind));
    }
    r.inverseDuration = r.duration > 0 ? 1 / r.duration : 0;
    Fire(r, r.more->onStart);
}

// Puts a started record at `pos` seconds after its delay, pos ≥ 0, working out loop and progress
// from the position alone. With a duration of 0.5 and 3 loops, 0.7 gives loop 1 at t = 0.4, and
// 1.5 gives loop 2 at t = 1, finished. With `fire` false it moves without calling hooks.
void TweenService::Seek(uint32_t i, double pos, bool fire) {
    Record& r = At(i);
    const double d = r.duration;
    // A zero duration counts as one loop even when looping forever, since there is no time to
    // divide into loops.
    const int loops = d <= 0 ? 1 : r.loops;
    const bool forever = loops < 0;
    const double total = forever ? std::numeric_limits<double>::infinity() : d * loops;
    const bool finished = !forever && pos >= total - kEps;
    int loop = 0;
    double t = 1;
    if (finished) {
        loop = loops - 1;
    } else {
        // pos ≥ 0, so truncation is the floor.
        const double q = pos * r.inverseDuration;
        loop = static_cast<int>(q);
        t = std::min(q - loop, 1.0);
    }
    if (loop != r.loop) {
        if (loop > r.loop && fire) {
            // Close the loop being left before the next one begins.
            Render(i, r.loop, 1.0, true);
            if (!r.alive) return;
            // A long frame may cross several loops: going from loop 0 to 3 shows the end of loop 0
            // once and fires the loop hook three times.
            int crossed = loop - r.loop;
            r.loop = loop;
            for (int c = 0; c < crossed; ++c)
                if (!Fire(r, r.more->onLoop)) return;
        }
        r.loop = loop;
        // Going back to -1 lets callbacks at time 0 fire again in the new loop. A yoyo keeps its
        // position because it turns round where it stands.
        if (r.kind == Kind::Sequence && r.loopMode != LoopMode::Yoyo) r.more->position = -1;
    }
    Render(i, loop, t, fire);
    if (!r.alive) return;
    if (fire && r.hasUpdateHook && !Fire(r, r.more->onUpdate)) return;
    if (!finished) {
        // A part that its sequence rewinds becomes unfinished again, and so can complete anew on
        // the next pass.
        r.done = false;
        r.completeFired = false;
        return;
    }
    r.done = true;
    if (r.completeFired) return;
    // Set before the hooks run, so seeking to the end again does not complete the tween twice.
    r.completeFired = true;
    if (fire) {
        if (!Fire(r, r.more->onLoop)) return;
        if (!Fire(r, r.more->onComplete)) return;
    }
    // Parts stay alive after their end because a looping or reversed sequence still has to drive
    // them.
    if (r.parent == kNoParent && !r.keep) KillRecord(i, false);
}

void TweenService::Render(uint32_t i, int loop, double t, bool fire) {
    Record& r = At(i);
    const bool backwards = r.loopMode == LoopMode::Yoyo && (loop & 1);
    const float lt = static_cast<float>(backwards ? 1 - t : t);
    const float e = r.hasCurve ? r.more->curve(lt) : EaseValue(r.ease, lt, r.overshoot);
    if (r.kind == Kind::Sequence) {
        // The eased progress becomes a place on the timeline, so an ease on the sequence bends the
        // time of its parts, and a yoyo loop walks them in reverse.
        DriveParts(i, e == 1.0f ? r.duration : e * r.duration, fire);
        return;
    }
    int offset = r.loopMode == LoopMode::Incremental ? loop : 0;
    tween_detail::ApplyProgress(r, e, offset, backwards, NodeOf(r.target, r.targetKind));
}

// Moves the timeline to `pos` and drives its parts in time order, or in reverse order when going
// back, so that where parts write the same property the earlier one has the last word.
void TweenService::DriveParts(uint32_t i, double pos, bool fire) {
    Record& r = At(i);
    const double prev = r.more->position;
    r.more->position = pos;
    const bool forward = pos >= prev;
    const size_t n = r.more->parts.size();
    for (size_t k = 0; k < n; ++k) {
        const tween_detail::SequencePart part = r.more->parts[forward ? k : n - 1 - k];
        if (part.childGeneration == 0) {
            // A time counts as reached kEps early, as the ends of tweens do.
            bool crossed = forward ? (prev + kEps < part.at && part.at <= pos + kEps)
                                   : (pos <= part.at + kEps && part.at + kEps < prev);
            // A callback fires when the step passes its time. One at 1.0 fires on the step from
            // 0.98 to 1.01, and not on the next, whose previous position is already past it.
            if (crossed && fire && !Fire(r, r.more->calls[part.call])) return;
            continue;
        }
        Record& c = At(part.child);
        if (!c.alive || c.generation != part.childGeneration) continue;
        double local = pos - part.at;
        // A part not yet reached is left unstarted, so it reads its start value only when its turn
        // comes.
        if (!c.started && local < -kEps) continue;
        // Clamping lets a step that jumps over a whole part still run it to its end. A part at 2
        // lasting 0.5 gets clock 0.5 at position 3; later steps give 0.5 again and are skipped
        // below.
        double clock = std::clamp(local, 0.0, SpanOf(c));
        if (c.started && clock == c.more->lastDriven) continue;
        DrivePart(part.child, clock, fire);
        if (!r.alive) return;
    }
}

// The counterpart of Advance for parts, whose clock is set by the sequence and can also run
// backwards.
void TweenService::DrivePart(uint32_t i, double clock, bool fire) {
    Record& c = At(i);
    c.more->lastDriven = clock;
    c.clock = clock;
    if (Gone(c)) {
        KillRecord(i, false);
        return;
    }
    if (clock + kEps < c.delay) {
        // Rewound into its delay, a started part goes back to its start values without firing
        // hooks.
        if (c.started) Seek(i, 0, false);
        return;
    }
    if (!c.started) {
        Start(i);
        if (!c.alive) return;
    }
    Seek(i, std::max(0.0, clock - c.delay), fire);
}

// ---------------------------------------------------------------- control

void TweenService::KillRecord(uint32_t i, bool complete) {
    Record& r = At(i);
    if (!r.alive) return;
    if (complete && !r.done) {
        CompleteRecord(i);
        if (!r.alive) return;
    }
    // Marked dead before the hook runs, so a kill from inside it does nothing. The slot waits in
    // dying_, which keeps the record in place while its hook is running.
    r.alive = false;
    r.generation = NextGeneration(r.generation);
    dying_.push_back(i);
    Fire(r, r.more->onKill);
}

void TweenService::CompleteRecord(uint32_t i) {
    Record& r = At(i);
    // Parts are refused here because their time belongs to the sequence.
    if (!r.alive || r.done || r.parent != kNoParent) return;
    if (Gone(r)) {
        KillRecord(i, false);
        return;
    }
    // A tween in loop 4 gets 5 loops, so it ends where the current loop ends.
    if (r.loops < 0) r.loops = r.loop + 1;  // forever: this loop is the last
    if (!r.started) {
        Start(i);
        if (!r.alive) return;
    }
    // Read after Start, which is where a sequence gets its duration.
    const double d = r.duration <= 0 ? 0 : r.duration * r.loops;
    r.clock = r.delay + d;
    Seek(i, d, true);
}

// Leaves `started` set, so the tween replays from the start value it first read and the start hook
// does not fire again.
void TweenService::RestartRecord(uint32_t i) {
    Record& r = At(i);
    if (!r.alive || r.parent != kNoParent) return;
    if (r.started) {
        Seek(i, 0, false);  // puts the start values back
        if (!r.alive) return;
    }
    r.loop = 0;
    r.clock = 0;
    r.done = false;
    r.completeFired = false;
    r.paused = false;
    // Seeking to 0 left the position at 0; -1 makes callbacks at time 0 count as still ahead.
    r.more->position = -1;
}

// `length` covers callbacks, while tween parts are measured afresh because their delay or loops
// may still change. A length of 1 and a part at 0.5 spanning 2 give 2.5.
double TweenService::EndOf(const Record& s) const {
    double end = s.more->length;
    for (const auto& part : s.more->parts) {
        if (part.childGeneration == 0) continue;
        const Record& c = At(part.child);
        if (c.generation == part.childGeneration) end = std::max(end, part.at + SpanOf(c));
    }
    return end;
}

// The delay counts once, not per loop: 0.2 delay, 0.5 duration and 3 loops make 1.7. A sequence
// that has not started has no duration yet, so its parts are measured instead.
double TweenService::SpanOf(const Record& r) const {
    double d = r.kind == Kind::Sequence && !r.started ? EndOf(r) : r.duration;
    return r.delay + d * (r.loops < 0 ? 1 : r.loops);
}

bool TweenService::AddPart(TweenRef seq, double at, TweenRef child) {
    Record* s = Find(seq);
    Record* c = Find(child);
    if (!s || !c || s->kind != Kind::Sequence) return false;
    if (s->started || c->started || c->parent != kNoParent || seq.index == child.index) {
        Log::Warning("tween: a sequence takes only fresh tweens, before it starts");
        return false;
    }
    // Climbs from the sequence through its owners; meeting the child there would close a ring that
    // EndOf and Free would follow without end.
    for (uint32_t p = s->parent; p != kNoParent; p = At(p).parent)
        if (p == child.index) {
            Log::Warning("tween: a sequence cannot contain itself");
            return false;
        }
    if (c->loops < 0) {
        Log::Warning("tween: a tween looping forever plays once inside a sequence");
        c->loops = 1;
    }
    // From here Update and the tag calls pass the child over; the dirty flag has Collect take it
    // off the list.
    c->parent = seq.index;
    listsDirty_ = true;
    at = std::max(0.0, at);
    s->more->parts.push_back({at, child.index, child.generation, 0});
    s->more->lastAt = at;
    return true;
}

bool TweenService::AddCall(TweenRef seq, double at, TweenCallback fn) {
    Record* s = Find(seq);
    if (!s || s->kind != Kind::Sequence) return false;
    if (s->started) {
        Log::Warning("tween: a sequence takes no callbacks once it has started");
        return false;
    }
    at = std::max(0.0, at);
    // Generation 0 marks the part as a callback, and the index is taken before the push below, so
    // it names the new entry.
    s->more->parts.push_back({at, 0, 0, static_cast<uint32_t>(s->more->calls.size())});
    s->more->calls.push_back(std::move(fn));
    // Extends the timeline so that a callback after the last tween is still reached.
    s->more->length = std::max(s->more->length, at);
    return true;
}

// ---------------------------------------------------------------- tags

bool TweenService::Matches(const Record& r, const TweenTag& tag) const {
    // Parts do not match even if they carry the tag; they are controlled through their sequence.
    if (!r.alive || r.parent != kNoParent) return false;
    switch (tag.kind) {
        case TweenTag::Kind::None:
            return false;
        case TweenTag::Kind::Object:
            // Matching the target as well finds a tween by the object it animates without an
            // explicit id.
            return (r.idKind == TweenTag::Kind::Object && r.idObject == tag.object) ||
                   r.target == tag.object;
        case TweenTag::Kind::Number:
            return r.idKind == TweenTag::Kind::Number && r.more->idNumber == tag.number;
        case TweenTag::Kind::Text:
            return r.idKind == TweenTag::Kind::Text && r.more->idText == tag.text;
    }
    return false;
}

namespace {
// Calls fn(index) for every top-level tween that exists now, including ones made earlier in
// this pass; tweens that callbacks make meanwhile are left alone.
template <class F>
void ForEachTopLevel(const std::vector<uint32_t>& active, const std::vector<uint32_t>& pending,
                     F&& fn) {
    // Sizes are taken first and entries read by index, because a hook may append to either list
    // and move its storage.
    const size_t na = active.size(), np = pending.size();
    for (size_t k = 0; k < na; ++k) fn(active[k]);
    for (size_t k = 0; k < np; ++k) fn(pending[k]);
}
}  // namespace

int TweenService::Kill(const TweenTag& tag, bool complete) {
    int n = 0;
    ForEachTopLevel(active_, pending_, [&](uint32_t i) {
        // Tweens that an earlier hook in this pass killed are still listed, but no longer match
        // and are not counted.
        if (!Matches(At(i), tag)) return;
        ++n;
        KillRecord(i, complete);
    });
    return n;
}

int TweenService::Complete(const TweenTag& tag) {
    int n = 0;
    ForEachTopLevel(active_, pending_, [&](uint32_t i) {
        // Tweens kept after finishing are passed over, so their hooks do not fire again and the
        // count holds only those completed now.
        if (!Matches(At(i), tag) || At(i).done) return;
        ++n;
        CompleteRecord(i);
    });
    return n;
}

int TweenService::Pause(const TweenTag& tag) {
    int n = 0;
    ForEachTopLevel(active_, pending_, [&](uint32_t i) {
        if (!Matches(At(i), tag)) return;
        ++n;
        // Update skips a paused tween altogether, so its clock, delay included, stands still until
        // it is resumed.
        At(i).paused = true;
    });
    return n;
}

int TweenService::Resume(const TweenTag& tag) {
    int n = 0;
    ForEachTopLevel(active_, pending_, [&](uint32_t i) {
        if (!Matches(At(i), tag)) return;
        ++n;
        At(i).paused = false;
    });
    return n;
}

int TweenService::CountPlaying(const TweenTag& tag) const {
    int n = 0;
    auto count = [&](uint32_t i) {
        const Record& r = At(i);
        // Unlike ActiveCount, this leaves out paused tweens and finished ones that are being kept.
        if (Matches(r, tag) && !r.paused && !r.done) ++n;
    };
    for (uint32_t i : active_) count(i);
    for (uint32_t i : pending_) count(i);
    return n;
}

int TweenService::KillAll(bool complete) {
    int n = 0;
    ForEachTopLevel(active_, pending_, [&](uint32_t i) {
        Record& r = At(i);
        // Parts are not counted; they go when their sequence is freed.
        if (!r.alive || r.parent != kNoParent) return;
        ++n;
        KillRecord(i, complete);
    });
    return n;
}

int TweenService::ActiveCount() const {
    int n = 0;
    for (uint32_t i : active_) n += At(i).alive && At(i).parent == kNoParent;
    for (uint32_t i : pending_) n += At(i).alive && At(i).parent == kNoParent;
    return n;
}

}  // namespace reef

// The tween service: owns every tween of an engine and steps them in the Tweens phase.
//
// Tweens and sequences live in a pool of records that are reused, so a steady stream of
// tweens allocates nothing once the pool has grown. Records die (generation moves on) the
// moment they are killed, but are recycled only after the update pass, so killing tweens
// from inside callbacks is safe. Tweens made during the pass (in callbacks) join the next one.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/tween/tween_record.h"

namespace reef {

class TweenService final : public EngineService {
  public:
    TweenService();
    ~TweenService() override;

    unsigned Phases() const override { return 1u << static_cast<int>(FramePhase::Tweens); }
    void OnPhase(FramePhase phase) override;

    // The service of the running engine (made on first use) / nullptr without one.
    static TweenService& Current();
    static TweenService* CurrentOrNull();

    // Advances every playing tween by `dt` seconds (`unscaledDt` for those on real time).
    void Update(float dt, float unscaledDt);

    // Tag queries over top-level tweens and sequences. An object tag matches tweens filed
    // under that object and tweens animating it. Each returns how many it touched.
    int Kill(const TweenTag& tag, bool complete);
    int Complete(const TweenTag& tag);
    int Pause(const TweenTag& tag);
    int Resume(const TweenTag& tag);
    int CountPlaying(const TweenTag& tag) const;
    int KillAll(bool complete);

    // Ease of tweens that set none, taken when they are made.
    void SetDefaultEase(Ease e) { defaultEase_ = e; }
    Ease DefaultEase() const { return defaultEase_; }
    // Seeds the random source of shakes (tests).
    void SeedRandom(uint64_t seed) { rng_ = seed ? seed : 1; }
    // A fresh seed for one shake.
    uint64_t NextSeed() { return rng_ += 0x9e3779b97f4a7c15ull; }

    int ActiveCount() const;                                  // live top-level tweens
    int PoolSize() const { return static_cast<int>(size_); }  // records ever made

    // --- used by the handles and creators
    TweenRef Make(tween_detail::Kind kind, float seconds);
    tween_detail::Record* Find(TweenRef r);
    tween_detail::Record& At(uint32_t index) {
        return chunks_[index >> kChunkBits][index & kChunkMask];
    }
    const tween_detail::Record& At(uint32_t index) const {
        return chunks_[index >> kChunkBits][index & kChunkMask];
    }
    void KillRecord(uint32_t index, bool complete);
    void CompleteRecord(uint32_t index);
    void RestartRecord(uint32_t index);
    // Files `child` into sequence `seq` at `at` seconds; false (and a warning) when refused.
    bool AddPart(TweenRef seq, double at, TweenRef child);
    bool AddCall(TweenRef seq, double at, TweenCallback fn);
    // End of a sequence's timeline as built so far.
    double EndOf(const tween_detail::Record& seq) const;
    // Seconds a tween takes inside a sequence: delay plus all loops (forever counts once).
    double SpanOf(const tween_detail::Record& r) const;

  private:
    static constexpr uint32_t kChunkBits = 8;
    static constexpr uint32_t kChunkMask = (1u << kChunkBits) - 1;
    // Room a slot's first sequence or path starts with (see Make).
    static constexpr size_t kUsualParts = 8, kUsualCalls = 4;
    static constexpr size_t kUsualPathPoints = 8, kUsualPathSamples = 64;

    // Steps a started tween that stays inside its current loop, short of its end, with no
    // per-update callback: the bulk of every frame. False when the full path must run.
    bool QuickStep(tween_detail::Record& r, double clock);
    void Advance(uint32_t i, double clock);
    void Start(uint32_t i);
    void Seek(uint32_t i, double position, bool fire);
    void Render(uint32_t i, int loop, double t, bool fire);
    void DriveParts(uint32_t i, double position, bool fire);
    void DrivePart(uint32_t i, double clock, bool fire);
    bool Gone(const tween_detail::Record& r) const;
    bool Matches(const tween_detail::Record& r, const TweenTag& tag) const;
    // Runs a callback of record r; false when r died meanwhile.
    bool Fire(tween_detail::Record& r, TweenCallback& fn);
    void Collect();
    void Free(uint32_t i);

    std::vector<std::unique_ptr<tween_detail::Record[]>> chunks_;
    std::vector<std::unique_ptr<tween_detail::RecordMore[]>>
        moreChunks_;  // cold halves, same indices
    uint32_t size_ = 0;
    std::vector<uint32_t> free_;     // recycled records
    std::vector<uint32_t> active_;   // top-level tweens in creation order (may hold stale entries)
    std::vector<uint32_t> pending_;  // made during the current pass
    std::vector<uint32_t> dying_;    // killed, to recycle after the pass
    bool updating_ = false;
    bool listsDirty_ = false;  // a tween joined a sequence since the last Collect
    Ease defaultEase_ = Ease::OutQuad;
    uint64_t rng_ = 0x9e3779b97f4a7c15ull;
};

}  // namespace reef

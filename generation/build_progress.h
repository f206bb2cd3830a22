#pragma once

// A pool builder tells how far it has come every few thousand attempts and asks whether to go
// on. The builders run on the GUI thread and know no widget: whoever starts a generation decides
// what the user sees of a long one and whether it can be stopped.
class BuildProgress {
  public:
    virtual ~BuildProgress() = default;

    // made of asked questions exist so far; false stops the builder with what it has.
    virtual bool go_on(int made, int asked) = 0;
};

// Never stops a build and shows nothing: for tools and tests that only want the pool.
class UninterruptedBuild final : public BuildProgress {
  public:
    bool go_on(int, int) override { return true; }
};

inline BuildProgress& uninterrupted_build() {
    static UninterruptedBuild progress;
    return progress;
}

#pragma once

#include <memory>
#include <vector>

namespace engine {

class EngineObject;
class Object;
class PlayableBehaviour;
class PlayableGraph;

// What a node hears about the frame being evaluated.
struct FrameData {
    enum class EvaluationType { Evaluate = 0, Playback = 1 };
    float deltaTime = 0.0f;
    float weight = 1.0f;  // this node's input weight in its mixer
    EvaluationType evaluationType = EvaluationType::Playback;
};

// A handle to a node of a playable graph: its behaviour, its inputs with their weights and its
// local time. Handles are plain values; the graph owns the nodes and frees them all at once.
class Playable {
public:
    Playable() = default;

    // A node in `graph` with `inputCount` empty inputs; a null behaviour makes a plain mixer.
    static Playable Create(PlayableGraph& graph, std::shared_ptr<PlayableBehaviour> behaviour = nullptr,
                           int inputCount = 0);
    // A node with a copy of `templateBehaviour` (a clip's template stays untouched).
    template <class T>
    static Playable CreateFromTemplate(PlayableGraph& graph, const T& templateBehaviour, int inputCount = 0) {
        return Create(graph, std::make_shared<T>(templateBehaviour), inputCount);
    }
    template <class T>
    static Playable CreateScript(PlayableGraph& graph, int inputCount = 0) {
        return Create(graph, std::make_shared<T>(), inputCount);
    }

    bool IsValid() const { return node != nullptr; }
    int GetInputCount() const;
    Playable GetInput(int index) const;
    float GetInputWeight(int index) const;
    void SetInputWeight(int index, float weight);
    void SetInputCount(int count);
    // Connects `source` to input `index` (which must exist).
    void ConnectInput(int index, Playable source, float weight = 0.0f);
    double GetTime() const;
    void SetTime(double time);
    double GetDuration() const;
    void SetDuration(double duration);
    PlayableBehaviour* GetBehaviour() const;
    template <class T>
    T* GetBehaviour() const { return dynamic_cast<T*>(GetBehaviour()); }

    friend bool operator==(const Playable& a, const Playable& b) { return a.node == b.node; }

private:
    friend class PlayableGraph;
    struct Node;
    explicit Playable(Node* n) : node(n) {}
    Node* node = nullptr;
};

// Owns the nodes one director builds for one play of a timeline.
class PlayableGraph {
public:
    PlayableGraph();
    ~PlayableGraph();
    PlayableGraph(const PlayableGraph&) = delete;
    PlayableGraph& operator=(const PlayableGraph&) = delete;

    int GetPlayableCount() const;
    Playable GetPlayable(int index) const;

private:
    friend class Playable;
    std::vector<std::unique_ptr<Playable::Node>> nodes;
};

// The code of a node. A clip's behaviour is usually a template copied per play; a mixer's is made
// fresh by its track. The director calls ProcessFrame on every clip node whose weight is above
// zero, then on the track's mixer, with the object the track is bound to (null when unbound).
class PlayableBehaviour {
public:
    virtual ~PlayableBehaviour() = default;

    virtual void OnGraphStart(Playable) {}
    virtual void OnGraphStop(Playable) {}
    // The node's weight rose above zero, or fell back to zero.
    virtual void OnBehaviourPlay(Playable, const FrameData&) {}
    virtual void OnBehaviourPause(Playable, const FrameData&) {}
    virtual void PrepareFrame(Playable, const FrameData&) {}
    virtual void ProcessFrame(Playable, const FrameData&, EngineObject* /*playerData*/) {}
};

// What a clip may do; the timeline uses it to decide whether overlapping clips blend.
enum class ClipCaps : unsigned {
    None = 0,
    Looping = 1 << 0,
    Extrapolation = 1 << 1,
    ClipIn = 1 << 2,
    SpeedMultiplier = 1 << 3,
    Blending = 1 << 4,
    All = 31,
};

// The designer data of a clip: it makes the clip's node when a timeline starts playing.
class PlayableAsset {
public:
    virtual ~PlayableAsset() = default;
    virtual Playable CreatePlayable(PlayableGraph& graph, Object* owner) = 0;
    virtual ClipCaps clipCaps() const { return ClipCaps::None; }
    // Length a new clip of this asset gets.
    virtual double duration() const { return 5.0; }
};

}  // namespace engine

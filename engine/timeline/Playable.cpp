/*
 * Implements graph nodes and the handles that refer to them. A graph owns its nodes in creation
 * order, while handles and input links are plain pointers that do not keep a node alive. Reads
 * through an empty handle or an index out of range give an empty or zero value, and writes are
 * ignored.
 */
#include "engine/timeline/Playable.h"

namespace engine {

// inputs and weights always have the same length, so one bounds check on inputs covers both.
struct Playable::Node {
    std::shared_ptr<PlayableBehaviour> behaviour;
    std::vector<Node*> inputs;
    std::vector<float> weights;
    double time = 0.0;
    double duration = 0.0;
};

// Defined here because destroying the node vector needs the complete Node type, which the header
// only declares.
PlayableGraph::PlayableGraph() = default;
PlayableGraph::~PlayableGraph() = default;

int PlayableGraph::GetPlayableCount() const { return static_cast<int>(nodes.size()); }

Playable PlayableGraph::GetPlayable(int index) const {
    if (index < 0 || index >= GetPlayableCount()) return {};
    return Playable(nodes[static_cast<size_t>(index)].get());
}

Playable Playable::Create(PlayableGraph& graph, std::shared_ptr<PlayableBehaviour> behaviour, int inputCount) {
    auto node = std::make_unique<Node>();
    node->behaviour = std::move(behaviour);
    // The handle stays valid as the graph's vector grows, because only the owning pointers move,
    // not the node itself.
    Playable p(node.get());
    graph.nodes.push_back(std::move(node));
    p.SetInputCount(inputCount);
    return p;
}

int Playable::GetInputCount() const { return node ? static_cast<int>(node->inputs.size()) : 0; }

Playable Playable::GetInput(int index) const {
    if (index < 0 || index >= GetInputCount()) return {};
    return Playable(node->inputs[static_cast<size_t>(index)]);
}

float Playable::GetInputWeight(int index) const {
    if (index < 0 || index >= GetInputCount()) return 0.0f;
    return node->weights[static_cast<size_t>(index)];
}

void Playable::SetInputWeight(int index, float weight) {
    if (index < 0 || index >= GetInputCount()) return;
    node->weights[static_cast<size_t>(index)] = weight;
}

void Playable::SetInputCount(int count) {
    if (!node) return;
    // A negative count becomes zero. Growing keeps the existing connections and adds empty inputs
    // of weight 0; shrinking drops those at the end.
    const size_t n = count > 0 ? static_cast<size_t>(count) : 0;
    node->inputs.resize(n, nullptr);
    node->weights.resize(n, 0.0f);
}

void Playable::ConnectInput(int index, Playable source, float weight) {
    if (index < 0 || index >= GetInputCount()) return;
    node->inputs[static_cast<size_t>(index)] = source.node;
    node->weights[static_cast<size_t>(index)] = weight;
}

double Playable::GetTime() const { return node ? node->time : 0.0; }
void Playable::SetTime(double time) {
    if (node) node->time = time;
}
double Playable::GetDuration() const { return node ? node->duration : 0.0; }
void Playable::SetDuration(double duration) {
    if (node) node->duration = duration;
}
PlayableBehaviour* Playable::GetBehaviour() const { return node ? node->behaviour.get() : nullptr; }

}  // namespace engine

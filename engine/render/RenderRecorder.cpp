/*
 * Keeps one process-wide list of render commands and, beside it, the names of the temporary
 * targets in use. Record is the only method that adds to either: it fixes texture names inside the
 * command, updates the live names, then appends the command. Lines turns the stored commands into
 * text through the two ToString methods, which look property ids up in Shader when they are
 * called.
 */
#include "engine/render/RenderRecorder.h"

#include <algorithm>

#include "engine/render/Shader.h"

namespace engine {
namespace {

struct RecorderState {
    std::vector<RenderCommand> commands;
    std::vector<std::string> live;
};

RecorderState& State() {
    // Allocated once and never deleted, so references from Commands and LiveTemporaryTargets stay
    // usable while other statics are torn down at exit.
    static RecorderState* s = new RecorderState();
    return *s;
}

const char* FilterName(FilterMode f) {
    switch (f) {
        case FilterMode::Point: return "Point";
        case FilterMode::Bilinear: return "Bilinear";
        case FilterMode::Trilinear: return "Trilinear";
    }
    return "Point";
}

}  // namespace

std::string RenderTargetIdentifier::ToString() const {
    switch (kind) {
        case Kind::None: return "None";
        case Kind::CameraTarget: return "CameraTarget";
        case Kind::NameId: {
            std::string n = Shader::IDToName(nameId);
            // Shader gives an empty name for an id it never handed out, so an unknown id 7 prints
            // as "#7".
            return n.empty() ? "#" + std::to_string(nameId) : n;
        }
        case Kind::Texture:
            // The recorded name must win, because after Record the pointer may outlive its
            // texture. The pointer is followed only for an identifier that has no recorded name.
            if (recordedName) return *recordedName;
            return texture ? texture->name : "None";
    }
    return "None";
}

std::string RenderCommand::ToString() const {
    switch (kind) {
        case Kind::Camera:
            return dest.kind == RenderTargetIdentifier::Kind::None ? "camera " + name
                                                                   : "camera " + name + " -> " + dest.ToString();
        case Kind::Pass: return "pass " + std::to_string(passEvent) + " " + name;
        case Kind::GetTemporaryRT:
            // Property ids start at 1, so a nameId of 0 means the target goes by its plain name.
            return "get " + (nameId ? Shader::IDToName(nameId) : name) + " " + std::to_string(width) + "x" + std::to_string(height) +
                   " depth " + std::to_string(depth) + " " + FilterName(filter);
        case Kind::ReleaseTemporaryRT: return "release " + (nameId ? Shader::IDToName(nameId) : name);
        case Kind::Blit: {
            std::string s = "blit " + source.ToString() + " -> " + dest.ToString();
            if (!material.empty()) s += " material " + material + " pass " + std::to_string(shaderPass);
            return s;
        }
        case Kind::SetGlobalTexture: return "global " + Shader::IDToName(nameId) + " = " + source.ToString();
    }
    return {};
}

const std::vector<RenderCommand>& RenderRecorder::Commands() { return State().commands; }

std::vector<std::string> RenderRecorder::Lines() {
    std::vector<std::string> out;
    out.reserve(State().commands.size());
    for (const auto& c : State().commands) out.push_back(c.ToString());
    return out;
}

// Leaves the live names alone: a target got before the call stays listed until its release is
// recorded.
void RenderRecorder::Clear() { State().commands.clear(); }

const std::vector<std::string>& RenderRecorder::LiveTemporaryTargets() { return State().live; }

void RenderRecorder::Record(RenderCommand command) {
    RecorderState& s = State();
    // Commands are read after the frame, when a pass may have released its textures.
    for (RenderTargetIdentifier* target : {&command.source, &command.dest})
        if (target->kind == RenderTargetIdentifier::Kind::Texture && !target->recordedName)
            target->recordedName = target->texture ? target->texture->name : "None";
    if (command.kind == RenderCommand::Kind::GetTemporaryRT) {
        const std::string key = command.nameId ? Shader::IDToName(command.nameId) : command.name;
        // A name is listed once however often it is got, so get, get, release leaves it off the
        // list.
        if (std::find(s.live.begin(), s.live.end(), key) == s.live.end()) s.live.push_back(key);
    } else if (command.kind == RenderCommand::Kind::ReleaseTemporaryRT) {
        // Releasing a name that isn't held changes nothing here, but the command is still
        // recorded.
        std::erase(s.live, command.nameId ? Shader::IDToName(command.nameId) : command.name);
    }
    s.commands.push_back(std::move(command));
}

void RenderRecorder::ResetForTests() {
    State().commands.clear();
    State().live.clear();
}

}  // namespace engine

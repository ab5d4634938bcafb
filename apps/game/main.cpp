// The headless game: boots the engine, runs a few frames and exits.
#include <cstdio>

int main() {
    std::printf("game: booted headless, no frames yet\n");
    return 0;
}

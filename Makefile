# The two commands of the README: `make run` plays the headless game, `make test` runs every test.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
TSAN_BUILD ?= build-tsan
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=
# The package set deps installs: run (the game's build alone) for `make run`, else all.
DEPS       ?= all

.PHONY: all deps configure build run test test-asan test-tsan test-fuzz fuzz bench clean

all: build

deps:
	@bash scripts/install-deps.sh $(DEPS)

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only the game executable and what it links: no tests, no benchmarks, and only their packages.
run: DEPS = run
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target game_app
	@$(BUILD)/apps/game/game

test: build
	@cd $(BUILD) && ctest -j $(JOBS) --output-on-failure --timeout 120
ifeq ($(CI),true)
	@$(MAKE) --no-print-directory test-asan
	@$(MAKE) --no-print-directory test-tsan
endif

# The sanitizer tree: clang-16 with AddressSanitizer, UndefinedBehaviorSanitizer and libFuzzer's
# coverage builds the libraries once for both the tests and the fuzz targets (tests/fuzz/). Each test
# binary runs whole, as one process, so state one test leaves for the next shows up; then the short
# pass of every fuzz target (FUZZ_BOUNDED_SECONDS each), from the checked-in seeds alone.
SAN_FLAGS    = -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang-16 -DCMAKE_CXX_COMPILER=clang++-16 -DORVANE_FUZZ=ON -DORVANE_TEST_WHOLE=ON -DORVANE_BENCH=OFF $(CMAKE_ARGS)
SAN_CMAKE    = cmake -S . -B $(ASAN_BUILD) $(SAN_FLAGS)
FUZZ_SECONDS ?= 600
FUZZ_BOUNDED_SECONDS ?= 5
test-asan: deps
	@$(SAN_CMAKE) -DFUZZ_BOUNDED_SECONDS=$(FUZZ_BOUNDED_SECONDS) -DFUZZ_KEEP_CORPUS=OFF > /dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && ctest -j $(JOBS) --output-on-failure --timeout 300

# The engine, platform, SDK and end-to-end tests under ThreadSanitizer, in a tree of their own that
# builds only those test binaries, each run whole. A race report fails the binary that showed it.
TSAN_TESTS := engine_tests;platform_tests;sdk_tests;e2e_tests
test-tsan: deps
	@cmake -S . -B $(TSAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_THREAD_SANITIZE=ON -DORVANE_TEST_WHOLE=ON -DORVANE_BENCH=OFF "-DORVANE_TEST_BINARIES=$(TSAN_TESTS)" $(CMAKE_ARGS) > /dev/null
	@cmake --build $(TSAN_BUILD) -j $(JOBS) --target $(subst ;, ,$(TSAN_TESTS))
	@cd $(TSAN_BUILD) && TSAN_OPTIONS="second_deadlock_stack=1 suppressions=$(CURDIR)/tests/tsan.supp $(TSAN_OPTIONS)" ctest -j $(JOBS) --output-on-failure --timeout 300

# The fuzz targets alone: `make test-fuzz` runs the short pass in the sanitizer tree; `make fuzz`
# the long one, FUZZ_SECONDS per target, in a tree of its own built with -O1 for more executions
# a second, growing the working corpora in $(FUZZ_BUILD)/tests/fuzz/corpus/ (the checked-in seeds
# stay as they are).
test-fuzz: deps
	@$(SAN_CMAKE) -DFUZZ_BOUNDED_SECONDS=$(FUZZ_BOUNDED_SECONDS) -DFUZZ_KEEP_CORPUS=OFF > /dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS) --target fuzz_targets
	@cd $(ASAN_BUILD) && ctest -L fuzz -j $(JOBS) --output-on-failure --timeout 300

fuzz: deps
	@cmake -S . -B $(FUZZ_BUILD) $(SAN_FLAGS) -DORVANE_FUZZ_OPT=-O1 -DFUZZ_BOUNDED_SECONDS=$(FUZZ_SECONDS) -DFUZZ_KEEP_CORPUS=ON > /dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets
	@cd $(FUZZ_BUILD) && ctest -L fuzz -j $(JOBS) --output-on-failure --timeout $$(( $(FUZZ_SECONDS) + 300 ))

# Every benchmark program, then one short table of the paired ratios (bench/ratio_table.cpp).
# The single-threaded programs, and the mission frames whose goal is on one core, run pinned to
# one core (BENCH_CPU) when taskset is there.
BENCH_CPU    ?= 2
BENCH_PINNED := bench_engine_tick bench_format bench_physics bench_protocol bench_mission_frame bench_enemy_frame
bench: build
	@mkdir -p $(BUILD)/bench/reports
	@for b in $(BUILD)/bench/bench_*; do \
	  [ -x "$$b" ] || continue; name=$$(basename $$b); pin=""; \
	  case " $(BENCH_PINNED) " in *" $$name "*) command -v taskset >/dev/null && pin="taskset -c $(BENCH_CPU)";; esac; \
	  $$pin "$$b" --benchmark_out=$(BUILD)/bench/reports/$$name.json --benchmark_out_format=json || true; \
	done
	@$(BUILD)/bench/ratio_table $(BUILD)/bench/reports/*.json

clean:
	@rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD) $(FUZZ_BUILD)

BUILD ?= build
JOBS ?= $(shell nproc)
# More CMake settings for both builds. CI passes
# -DQUORBELUI_DEBUG_INFO=OFF -DQUORBELUI_BENCH=OFF (see .ci/run).
CMAKE_ARGS ?=

.PHONY: all deps configure build test bench demo workbench workbench-acceptance clean fuzz-build sanitize-test fuzz fuzz-smoke

all: build

deps:
	./scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_ARGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Every test but the workbench's extended acceptance runs (make workbench-acceptance).
CTEST_SELECTION = -LE workbench-acceptance-extended
test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) --timeout 300 $(CTEST_SELECTION)

# The benchmark programs, also when the build leaves them out.
bench: configure
	cmake --build $(BUILD) -j $(JOBS) --target benchmarks

# The desktop workbench as an application tree: $(BUILD)/QuorbelUI.app.
workbench: configure
	cmake --build $(BUILD) -j $(JOBS) --target workbench

# The workbench's acceptance runs, each under its own X display: the two CI
# runs and the other host modes and page variants (scripts/workbench-acceptance.sh).
workbench-acceptance: configure
	cmake --build $(BUILD) -j $(JOBS) --target workbench workbench_gtk_tests
	ctest --test-dir $(BUILD) --output-on-failure -L workbench-acceptance

# Runs the built-in demonstration scenarios from a fresh temporary folder:
# the list, each scenario's summary and one toggle step (scripts/run-demo.sh).
demo: configure
	cmake --build $(BUILD) -j $(JOBS) --target quorbelui
	./scripts/run-demo.sh $(BUILD)/programs/quorbelui

# The sanitizer build: clang with AddressSanitizer, UndefinedBehaviorSanitizer
# and the fuzzer's coverage, of every module. It runs every test, the
# end-to-end tests (labelled e2e) included, so the built programs, daemons
# and runners are checked too, and holds the fuzz programs, one per reader
# (fuzz/*.cpp).
FUZZ_BUILD ?= build-fuzz
FUZZ_TARGETS := $(basename $(notdir $(wildcard fuzz/*.cpp)))
# How long `make fuzz` runs each program, and `make fuzz-smoke` after the seeds.
FUZZ_SECONDS ?= 60
FUZZ_SMOKE_SECONDS ?= 20
FUZZ_FLAGS ?= -max_len=16384 -timeout=25 -rss_limit_mb=2048 -dict=fuzz/json.dict -print_final_stats=1
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer

# The sanitizer build runs each test program's tests in TEST_SHARDS
# processes rather than one process per test: an instrumented program's start
# and leak check at exit cost more than most tests.
TEST_SHARDS ?= 8
fuzz-build: deps
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
	  -DQUORBELUI_FUZZ=ON -DQUORBELUI_BENCH=OFF -DQUORBELUI_BUILD_MODULES= \
	  -DQUORBELUI_TEST_SHARDS=$(TEST_SHARDS) $(CMAKE_ARGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS)

sanitize-test: fuzz-build
	$(SANITIZER_ENV) ctest --test-dir $(FUZZ_BUILD) --output-on-failure -j $(JOBS) --timeout 300 $(CTEST_SELECTION)

# Each program runs over a copy of its seeds in the build folder, which keeps
# what it finds for the next run; a crashing input lands in fuzz-findings/.
# The programs are independent: `make -j 4 fuzz` runs four at a time.
fuzz: $(FUZZ_TARGETS:%=fuzz-run-%)
fuzz-run-%: fuzz-build
	@mkdir -p $(FUZZ_BUILD)/fuzz-corpus/$* $(FUZZ_BUILD)/fuzz-findings/$*
	cp -r fuzz/corpus/$*/. $(FUZZ_BUILD)/fuzz-corpus/$*/
	@$(SANITIZER_ENV) $(FUZZ_BUILD)/fuzz/fuzz_$* $(FUZZ_FLAGS) -max_total_time=$(FUZZ_SECONDS) \
	  -artifact_prefix=$(FUZZ_BUILD)/fuzz-findings/$*/ $(FUZZ_BUILD)/fuzz-corpus/$* \
	  > $(FUZZ_BUILD)/fuzz-findings/$*.log 2>&1 || { tail -n 60 $(FUZZ_BUILD)/fuzz-findings/$*.log; exit 1; }
	@grep -h '^stat::number_of_executed_units' $(FUZZ_BUILD)/fuzz-findings/$*.log | sed 's/^/$*: /'

# Every seed once, then a short run from them; new inputs stay in the build folder.
fuzz-smoke: $(FUZZ_TARGETS:%=fuzz-smoke-%)
fuzz-smoke-%: fuzz-build
	@rm -rf $(FUZZ_BUILD)/fuzz-smoke/$*
	@mkdir -p $(FUZZ_BUILD)/fuzz-smoke/$* $(FUZZ_BUILD)/fuzz-findings/$*
	@$(SANITIZER_ENV) $(FUZZ_BUILD)/fuzz/fuzz_$* $(FUZZ_FLAGS) -max_total_time=$(FUZZ_SMOKE_SECONDS) \
	  -artifact_prefix=$(FUZZ_BUILD)/fuzz-findings/$*/ $(FUZZ_BUILD)/fuzz-smoke/$* fuzz/corpus/$* \
	  > $(FUZZ_BUILD)/fuzz-findings/$*-smoke.log 2>&1 || { tail -n 60 $(FUZZ_BUILD)/fuzz-findings/$*-smoke.log; exit 1; }
	@grep -h '^stat::number_of_executed_units' $(FUZZ_BUILD)/fuzz-findings/$*-smoke.log | sed 's/^/$* smoke: /'

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD)

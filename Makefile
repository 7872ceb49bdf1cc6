BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps configure build test demo clean

all: build

deps:
	./scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -G Ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) --timeout 300

# Judges the bundled example screen and prints the summary of its findings.
# The example fails on purpose, so status 1 is the expected outcome; 2 (the
# tree could not be judged) fails the target.
DEMO_TREE ?= examples/settings-screen.json

demo: configure
	cmake --build $(BUILD) -j $(JOBS) --target quorbelui
	$(BUILD)/programs/quorbelui judge --summary --name settings-screen $(DEMO_TREE); \
	  status=$$?; test $$status -le 1

clean:
	rm -rf $(BUILD)

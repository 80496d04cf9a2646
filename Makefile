# make play : set up, build and start the game
# make test : set up, build and run every test
# make install PREFIX=DIR : build and install the game, its tools and assets under DIR
BUILD ?= build
PREFIX ?= /usr/local
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

ifeq ($(SANITIZE),1)
BUILD := build-asan
CMAKE_FLAGS += -DCMAKE_BUILD_TYPE=Debug -DOV_SANITIZE=ON -DOV_BUILD_BENCH=OFF
endif

.PHONY: play test setup build bench install clean

play: build
	./$(BUILD)/orbitvolley $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS) --timeout 600

setup:
	./scripts/bootstrap

build: setup
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j$(JOBS)

install: build
	cmake --install $(BUILD) --prefix $(PREFIX) --strip

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

# make fuzz : every fuzz target under libFuzzer (clang, ASan, UBSan) for FUZZ_SECONDS each
fuzz: setup
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DOV_FUZZ=ON -DOV_SANITIZE=ON -DOV_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link"
	cmake --build $(FUZZ_BUILD) -j$(JOBS) --target $(FUZZ_TARGETS)
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$t; \
	  echo "== $$t"; \
	  $(FUZZ_BUILD)/tests/fuzz/$$t -max_total_time=$(FUZZ_SECONDS) -max_len=262144 $(FUZZ_BUILD)/corpus/$$t tests/fuzz/corpus/$$t || exit 1; \
	done

# make soak : many autoplay plays under ASan and UBSan
soak:
	$(MAKE) build SANITIZE=1
	rm -rf build-asan/soak-data
	./build-asan/orbitvolley --headless --autoplay --plays $(SOAK_PLAYS) --data-dir build-asan/soak-data

clean:
	rm -rf $(BUILD) build-asan $(FUZZ_BUILD)

# Set-up, build and run. `make run` starts the app (headless where there is
# no display); `make test` builds and runs every test.
BUILD ?= build
JOBS  ?= $(shell nproc)
ARGS  ?=

.PHONY: deps configure build run test sanitize tsan bench clean

deps:
	@bash scripts/install-deps

$(BUILD)/build.ninja: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null

configure: $(BUILD)/build.ninja

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@if [ -z "$$DISPLAY$$WAYLAND_DISPLAY" ] && [ -z "$(ARGS)" ]; then \
	  $(BUILD)/app/storystage --headless --seconds 5; \
	else $(BUILD)/app/storystage $(ARGS); fi

# Each test process draws on Mesa's software driver, which by default starts a
# drawing thread per core: with a test per core running, that is cores squared
# threads. Tests draw small pictures, so two threads each are plenty.
TEST_ENV = LP_NUM_THREADS=2

test: build
	@cd $(BUILD) && $(TEST_ENV) ctest --output-on-failure -j $(JOBS)

# Address and undefined-behaviour sanitizers over the same tests. The leak
# checker does not follow __tls_get_addr: GCC 12's runtime mistakes a thread
# block that happens to lie 16 bytes into a page for an old glibc's and reads
# past it, and the checker then dies at exit ("Tracer caught signal 11") after
# a test has passed. The drawing driver's threads make such blocks.
SANITIZE_ENV = ASAN_OPTIONS=intercept_tls_get_addr=0

sanitize: deps
	@cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSTORYSTAGE_SANITIZE=ON > /dev/null
	@cmake --build build-asan -j $(JOBS)
	@cd build-asan && $(TEST_ENV) $(SANITIZE_ENV) ctest --output-on-failure -j $(JOBS)

# The thread sanitizer over the tests labelled "threads" only (code that runs
# on several threads), so the run stays short.
tsan: deps
	@cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSTORYSTAGE_TSAN=ON > /dev/null
	@cmake --build build-tsan -j $(JOBS) --target thread_tests
	@cd build-tsan && $(TEST_ENV) TSAN_OPTIONS="suppressions=$(CURDIR)/tests/tsan-suppressions.txt" \
	  ctest --output-on-failure -j $(JOBS) -L threads

bench: build
	@for b in $(BUILD)/benchmarks/*_bench; do $$b; done

clean:
	rm -rf $(BUILD) build-asan build-tsan

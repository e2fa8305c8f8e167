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

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Address and undefined-behaviour sanitizers over the same tests.
sanitize: deps
	@cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSTORYSTAGE_SANITIZE=ON > /dev/null
	@cmake --build build-asan -j $(JOBS)
	@cd build-asan && ctest --output-on-failure -j $(JOBS)

# The thread sanitizer over the tests labelled "threads" only (code that runs
# on several threads), so the run stays short.
tsan: deps
	@cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSTORYSTAGE_TSAN=ON > /dev/null
	@cmake --build build-tsan -j $(JOBS) --target thread_tests
	@cd build-tsan && TSAN_OPTIONS="suppressions=$(CURDIR)/tests/tsan-suppressions.txt" \
	  ctest --output-on-failure -j $(JOBS) -L threads

bench: build
	@for b in $(BUILD)/benchmarks/*_bench; do $$b; done

clean:
	rm -rf $(BUILD) build-asan build-tsan

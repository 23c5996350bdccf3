# The two commands of the README. Both install what is missing first.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
# More cmake options for the build folder, e.g. CMAKE_OPTIONS=-DQUORVEL_WARNINGS_AS_ERRORS=ON
CMAKE_OPTIONS ?=

.PHONY: run test build configure setup clean

setup:
	@scripts/setup

configure: setup
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_OPTIONS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# Checks for a display before building, and builds only the two programs it starts.
run:
	@scripts/run-local --check-display
	@$(MAKE) --no-print-directory configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target quorvel quorvel-devserver
	@scripts/run-local $(BUILD_DIR)

clean:
	rm -rf $(BUILD_DIR)

# Front door. `make test` installs what is missing, builds everything this
# machine can build and runs every test. `make demo` runs the demonstration.
JOBS ?= $(shell nproc)

.PHONY: deps test test-native demo build-native

deps:
	bash scripts/install-deps.sh

build-native: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

test-native: build-native
	ctest --preset default -j $(JOBS)

test: test-native

# The headless toolkit's own tests and the scenario table run on it.
.PHONY: test-headless
test-headless: build-native
	ctest --preset default -j $(JOBS) -L headless
test: test-headless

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

# Subsets of what test-native runs, for working on one backend; `make test`
# does not run them again.
# The headless toolkit's own tests and the scenario table run on it.
.PHONY: test-headless
test-headless: build-native
	ctest --preset default -j $(JOBS) -L headless

# The Qt backend's tests, the scenario table on Qt, Form1 end to end and the
# installed package, all off screen.
.PHONY: test-qt
test-qt: build-native
	ctest --preset default -j $(JOBS) -L 'qt|demo|package'

# Form1 on the desktop (Qt). Without a display it says so and stops.
demo: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS) --target tolvane-demo
	build/default/demo/qt/tolvane-demo

# Form1 rendered off screen to build/form1.png, the spinner's arrow states
# (normal, pressed, at Min, at Max, disabled) to build/spinner-states.png, and
# the widget beside a QSpinBox in a dialog to build/spinner-dialog.png.
.PHONY: screenshot
screenshot: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS) --target tolvane-screenshot tolvane-states-screenshot
	build/default/demo/qt/tolvane-screenshot build/form1.png
	build/default/demo/qt/tolvane-states-screenshot build/spinner-states.png
	cmake --build --preset default -j $(JOBS) --target tolvane-dialog-demo
	build/default/demo/qt_dialog/tolvane-dialog-demo --screenshot build/spinner-dialog.png

# The spinner widget in an ordinary Qt dialog beside a QSpinBox (desktop).
.PHONY: demo-qt-dialog
demo-qt-dialog: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS) --target tolvane-dialog-demo
	build/default/demo/qt_dialog/tolvane-dialog-demo

# The pictures the README shows, rendered afresh into docs/.
.PHONY: docs-pictures
docs-pictures: screenshot
	mkdir -p docs
	cp build/spinner-dialog.png docs/spinner-dialog.png

# The Windows build: cross-built with mingw-w64, its tests and its demo run
# under Wine on a virtual X screen (private prefix build/wineprefix).
.PHONY: build-win32 test-win32 screenshot-win32
build-win32: deps
	cmake --preset win32
	cmake --build --preset win32 -j $(JOBS)

# The Wine prefix is made while the cross build runs; if making it failed,
# the test script makes it again and shows why.
test-win32: deps
	cmake --preset win32
	mkdir -p build
	bash scripts/wine-prefix.sh >build/wineprefix.log 2>&1 & prefix=$$!; \
	  cmake --build --preset win32 -j $(JOBS); built=$$?; \
	  wait $$prefix || true; exit $$built
	bash scripts/run-win32-tests.sh build/win32
test: test-win32

# Form1 on Wine, photographed from the virtual screen, and the spinner's
# arrow states to build/spinner-states-win32.png.
screenshot-win32: build-win32
	bash scripts/screenshot-win32.sh build/win32 build/form1-win32.png
	bash scripts/screenshot-win32-states.sh build/win32 build/spinner-states-win32.png

# Each fuzz target for a bounded time on its seed corpus (clang's libFuzzer,
# with ASan and UBSan). FUZZ_SECONDS sets the time of each. The fuzzers are
# part of the sanitizer build below, which builds the libraries once for both.
FUZZ_SECONDS ?= 60
.PHONY: test-fuzz
test-fuzz: deps
	cmake --preset asan
	cmake --build --preset fuzz -j $(JOBS)
	bash fuzz/run.sh build/asan $(FUZZ_SECONDS)
test: test-fuzz

# The whole headless and Qt test suite built with AddressSanitizer and
# UndefinedBehaviorSanitizer (clang); Qt runs off screen.
.PHONY: test-asan
test-asan: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	QT_QPA_PLATFORM=offscreen UBSAN_OPTIONS=print_stacktrace=1 ctest --preset asan -j $(JOBS)
test: test-asan

# Benchmarks beside their peers: one table of time ratios and callgrind
# instruction counts (not part of `make test`, which only runs them briefly).
.PHONY: bench
bench: build-native
	JOBS=$(JOBS) bash bench/run.sh build/default

# TIVEL: `make run` builds and starts the reader; `make test` builds and runs
# every test with GCC, then the same tests built by Clang under AddressSanitizer
# and UBSan; `make install` puts it in PREFIX.
MAKEFLAGS += --no-print-directory
JOBS ?= $(shell nproc)
BUILD ?= build/release
TESTBUILD ?= build/debug
# The sanitizer build uses the other compiler, so every test run sees both.
SANBUILD ?= build/sanitize-clang
SANCXX ?= clang++
PREFIX ?= /usr/local

# The man pages: AUTO makes them when scdoc is there; an install needs them.
MAN ?= AUTO

.PHONY: run build install uninstall screens test test-plain test-sanitize bench deps clean

# What a target needs, in layers: building and running, then the man pages
# for an install, then the tests, the benchmarks (scripts/install-deps).
deps:
	@scripts/install-deps $(if $(filter ON,$(MAN)),install,run)

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DTIVEL_TESTS=OFF -DTIVEL_MAN=$(MAN) -DCMAKE_INSTALL_PREFIX=$(PREFIX) >/dev/null
	@cmake --build $(BUILD) -j$(JOBS)

# PREFIX=/usr/local by default; DESTDIR stages the install elsewhere. uninstall
# removes what the last install placed (give it the same DESTDIR).
install:
	@$(MAKE) build MAN=ON
	@DESTDIR=$(DESTDIR) cmake --install $(BUILD)

uninstall:
	@DESTDIR=$(DESTDIR) cmake --build $(BUILD) --target uninstall

run: build
	@$(BUILD)/tivel

test:
	@scripts/install-deps test
	@$(MAKE) test-plain test-sanitize

test-plain:
	@cmake -S . -B $(TESTBUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(TESTBUILD) -j$(JOBS)
	@cd $(TESTBUILD) && ctest --output-on-failure -j$(JOBS)

test-sanitize:
	@cmake -S . -B $(SANBUILD) -DCMAKE_CXX_COMPILER=$(SANCXX) -DCMAKE_BUILD_TYPE=Debug -DTIVEL_SANITIZE=ON >/dev/null
	@cmake --build $(SANBUILD) -j$(JOBS)
	@cd $(SANBUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j$(JOBS)

# The README's pictures, from the program's screens as they are now.
screens:
	@cmake -S . -B $(TESTBUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(TESTBUILD) -j$(JOBS) --target tivel_screens
	@mkdir -p docs/screens && $(TESTBUILD)/tests/tivel_screens docs/screens

# BENCH_ARGS goes to the side-by-side run, e.g. BENCH_ARGS="--runs 9 --mc none".
bench:
	@scripts/install-deps bench
	@cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DTIVEL_BENCH=ON -DTIVEL_TESTS=OFF >/dev/null
	@cmake --build build/bench -j$(JOBS) --target tivel tivel_bench_pty tivel_microbench
	@build/bench/bench/tivel_bench_pty build/bench/tivel $(BENCH_ARGS)
	@build/bench/bench/tivel_microbench

clean:
	rm -rf build

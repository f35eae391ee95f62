# A thin front over CMake. `make run` and `make test` do all the set-up on a fresh machine.
BUILD      ?= build
ASAN_BUILD ?= build-sanitize
JOBS       ?= 2
CMAKE_ARGS ?=
# The nested makes of CMake's build print no "Entering directory" lines.
MAKEFLAGS += --no-print-directory

.PHONY: all build test run bench sanitize-test clean

all: build

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS)

build: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# Runs the program on the bundled example group in a scratch copy of example/, so that the
# result and seed files it writes never land in the checkout. It shows only the build's
# progress and the working folder: a first configure reports warnings alone.
run: CMAKE_ARGS += --log-level=WARNING
run: $(BUILD)/CMakeCache.txt
	@cmake --build $(BUILD) -j $(JOBS) --target alocare
	@scratch=$$(mktemp -d "$${TMPDIR:-/tmp}/alocare-run.XXXXXX") && \
	  cp -R example/. "$$scratch" && \
	  echo "alocare: working folder $$scratch" && \
	  cd "$$scratch" && "$(CURDIR)/$(BUILD)/alocare"

bench: build
	$(BUILD)/bench/alocare_bench

# The whole test suite once more under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize-test:
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DALOCARE_SANITIZE=ON \
	  -DALOCARE_BENCHMARKS=OFF $(CMAKE_ARGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(MATRIX_BUILD)

# The fuzz targets of fuzz/: built with clang, libFuzzer and the sanitizers in their own folder,
# then each run for FUZZ_SECONDS from a scratch copy of its corpus (fuzz/run_fuzz.sh).
FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 15
.PHONY: fuzz
fuzz:
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DALOCARE_FUZZ=ON -DALOCARE_TESTS=OFF -DALOCARE_BENCHMARKS=OFF $(CMAKE_ARGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target alocare_fuzz_all
	bash fuzz/run_fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The Windows build: cross-compiled with MinGW-w64 (cmake/mingw-w64.cmake) into one static
# alocare.exe, then the whole suite run under Wine, together with a comparison of its files
# with those of the Linux build on the same runs (tests/e2e/cross_platform.sh).
WINDOWS_BUILD ?= build-windows
.PHONY: windows
windows: build
	cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64.cmake \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DALOCARE_BENCHMARKS=OFF \
	  -DALOCARE_LINUX_PROGRAM=$(CURDIR)/$(BUILD)/alocare $(CMAKE_ARGS)
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)
	ctest --test-dir $(WINDOWS_BUILD) --output-on-failure -j $(JOBS)

# The verify page: the program's check of a result file built to WebAssembly with Emscripten
# (Debian's emscripten) into one page, WEB_BUILD/alocare-verifica.html (web/). Debian's emcc
# runs tools that need node to find Debian's node modules, also under another node.
WEB_BUILD ?= build-web
.PHONY: web
web: export NODE_PATH := /usr/share/nodejs$(if $(NODE_PATH),:$(NODE_PATH))
web:
	emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DALOCARE_TESTS=OFF \
	  -DALOCARE_BENCHMARKS=OFF $(CMAKE_ARGS)
	cmake --build $(WEB_BUILD) -j $(JOBS) --target alocare_page

# The page in headless Chromium (tests/web/verify_page.sh): its verdicts against the Linux
# program's on the same files, no request leaving it; screenshots in WEB_BUILD/page-test.
.PHONY: web-test
web-test: build web
	bash tests/web/verify_page.sh $(BUILD)/alocare $(WEB_BUILD)/alocare-verifica.html \
	  $(WEB_BUILD)/page-test

# The portability matrix (tests/portability/matrix.sh): the program and its tests built and run
# with GCC, Clang, -O0, -Ofast, for 32-bit x86 Linux (x87 and SSE2), 64-bit ARM Linux (QEMU),
# and 64- and 32-bit Windows (MinGW-w64, Wine), each in MATRIX_BUILD/NAME; then every build,
# this Makefile's own among them, compared on the same runs, byte for byte.
# MATRIX_CONFIGURATIONS="gcc-release i686-x87" picks some.
MATRIX_BUILD ?= build-matrix
.PHONY: matrix
matrix: build
	MATRIX_EXTRA_BUILDS=$(CURDIR)/$(BUILD) bash tests/portability/matrix.sh $(MATRIX_BUILD) $(JOBS) $(CMAKE_ARGS)

# The release packages, in dist/ (cmake/packaging.cmake): from the Linux build a Debian package
# and a .tar.gz of the installed tree; from each Windows build a zip of alocare.exe, Dat\,
# CITESTE.txt and LICENSE.txt; each with the verify page of `make web`, which is also
# dist/alocare-verifica-VERSION.html; and dist/SHA256SUMS of them all. Only the program is built
# for them. The packages are reproducible: every build folder is configured again first, so that
# it takes the time stamp of the last commit (SOURCE_DATE_EPOCH), and CPack runs with umask 022,
# so that the folders and files it writes have the same modes under any umask.
# packaging/check_packages.sh checks them; packaging/check_reproducible.sh builds them again
# from a fresh clone and compares them byte for byte.
DIST ?= dist
# $(call windows_zip,BUILD_FOLDER,TOOLCHAIN_FILE,BUILD_TYPE): the zip of one Windows build, the
# matrix's own when it has run (so CI packages what it tested); a missing folder is configured
# as the matrix configures it (tests/portability/matrix.sh), so that a build without the
# matrix gives the same program.
define windows_zip
	if [ -f $(1)/CMakeCache.txt ]; then cmake -S . -B $(1) >/dev/null; else \
	  cmake -S . -B $(1) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/$(2) -DCMAKE_BUILD_TYPE=$(3) \
	    -DALOCARE_BENCHMARKS=OFF; fi
	cmake --build $(1) -j $(JOBS) --target alocare
	cd $(1) && umask 022 && cpack -B $(CURDIR)/$(DIST)

endef
.PHONY: dist
dist: $(BUILD)/CMakeCache.txt web
	rm -rf $(DIST)
	cmake -S . -B $(BUILD) >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target alocare
	cd $(BUILD) && umask 022 && cpack -B $(CURDIR)/$(DIST)
	$(call windows_zip,$(MATRIX_BUILD)/windows-x86-64,cmake/mingw-w64.cmake,RelWithDebInfo)
	$(call windows_zip,$(MATRIX_BUILD)/windows-i686,cmake/mingw-w64-i686.cmake,Release)
	rm -rf $(DIST)/_CPack_Packages
	cp $(WEB_BUILD)/alocare-verifica.html \
	  $(DIST)/alocare-verifica-$$($(BUILD)/alocare --version | head -1 | cut -d' ' -f2).html
	cd $(DIST) && find . -maxdepth 1 -type f -name 'alocare*' -printf '%P\n' | LC_ALL=C sort | \
	  xargs sha256sum >SHA256SUMS
	@ls -l $(DIST)

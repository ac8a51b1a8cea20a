# The two commands: `make play` builds and starts the game, `make test` builds and runs every test
# (also under AddressSanitizer and UndefinedBehaviorSanitizer) and every fuzz harness for
# FUZZ_SECONDS. `make tour` photographs every screen and dialog of a headless run into
# build/tour/ for a quick look at the whole game. `make fuzz FUZZ_SECONDS=N [HARNESSES="..."]`
# runs the fuzz harnesses alone, for longer. `make soak MINUTES=N [SEED=S]` plays random input
# against the sanitizer build for N minutes and leaves what reproduces a fault in
# build-asan/soak-findings/. `make install [PREFIX=/usr/local] [DESTDIR=...]` installs the game
# (program, data, desktop entry, metainfo, icons, man page); `make package` makes the Debian
# package build/calvora_<version>_<arch>.deb.
BUILD        := build
ASAN_BUILD   := build-asan
FUZZ_BUILD   := build-fuzz
JOBS         ?= $(shell nproc 2>/dev/null || echo 2)
FUZZ_SECONDS ?= 20
HARNESSES    ?=
MINUTES      ?= 10
SEED         ?=
PREFIX       ?= /usr/local

.PHONY: play test tour soak install package deps build build-asan build-fuzz fuzz check-format format clean

play: build
	./$(BUILD)/calvora

test: build build-asan
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/Tests/lsan.supp \
	  ctest --output-on-failure -j $(JOBS)
	$(MAKE) fuzz

tour: build
	./Tests/Scripts/tour.sh $(BUILD)/calvora $(BUILD)/tour
	@echo "The tour's pictures are in $(CURDIR)/$(BUILD)/tour/"

soak: build-asan
	./Tests/Scripts/soak.sh $(ASAN_BUILD)/calvora $(ASAN_BUILD)/calvora-soak \
	  $$(( $(MINUTES) * 60 )) "$(SEED)" $(CURDIR)/$(ASAN_BUILD)/soak-findings

install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)" --strip

package: build
	cd $(BUILD) && cpack -G DEB
	@echo "The package: $$(ls $(CURDIR)/$(BUILD)/calvora_*.deb)"

deps:
	./scripts/deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

build-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DCALVORA_SANITIZE=ON -DCALVORA_BENCHMARKS=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)

# The fuzz harnesses need clang and libFuzzer; the build holds only them and what they load.
build-fuzz: deps
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCALVORA_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target calvora_fuzzers

fuzz: build-fuzz
	JOBS=$(JOBS) ./Tests/Fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(HARNESSES)

check-format:
	clang-format --dry-run --Werror $$(git ls-files '*.cpp' '*.h')

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)

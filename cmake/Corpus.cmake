include_guard(GLOBAL)

# The real decks and workbooks made by office programs, with their facts, that the tests and the
# benchmarks read: ../shared/corpus beside the checkout unless DOVUDOR_CORPUS_DIR names another
# folder when configuring (as a cache entry or in the environment). The environment variable
# overrides it again when the programs run.
set(corpus_default "${PROJECT_SOURCE_DIR}/../shared/corpus")
if(DEFINED ENV{DOVUDOR_CORPUS_DIR})
  set(corpus_default "$ENV{DOVUDOR_CORPUS_DIR}")
endif()
set(DOVUDOR_CORPUS_DIR "${corpus_default}" CACHE PATH "Test corpus")

# tests/support/Corpus.h finds the corpus for whoever links this.
add_library(dovudor_corpus INTERFACE)
target_include_directories(dovudor_corpus INTERFACE ${PROJECT_SOURCE_DIR}/tests)
target_compile_definitions(dovudor_corpus INTERFACE
  DOVUDOR_CONFIGURED_CORPUS_DIR="${DOVUDOR_CORPUS_DIR}")

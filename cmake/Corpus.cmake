include_guard(GLOBAL)

# The real decks and workbooks made by office programs, with their facts, that the tests and the
# benchmarks read: ../shared/corpus beside the checkout unless DOVUDOR_CORPUS_DIR names another
# folder here; the environment variable of the same name overrides both when the programs run.
set(DOVUDOR_CORPUS_DIR "${PROJECT_SOURCE_DIR}/../shared/corpus" CACHE PATH "Test corpus")

# tests/support/Corpus.h finds the corpus for whoever links this.
add_library(dovudor_corpus INTERFACE)
target_include_directories(dovudor_corpus INTERFACE ${PROJECT_SOURCE_DIR}/tests)
target_compile_definitions(dovudor_corpus INTERFACE
  DOVUDOR_CONFIGURED_CORPUS_DIR="${DOVUDOR_CORPUS_DIR}")

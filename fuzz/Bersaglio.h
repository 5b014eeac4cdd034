#pragma once

#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QString>

// One fuzz target: a reader of outside data called on one input, the way the program calls it.
//
//     VELMORA_FUZZ_TARGET(nome) { ...use dati, byte... return 0; }
//
// In the fuzzing build (VELMORA_FUZZ) each target is its own libFuzzer program (fuzz_<nome>);
// in the normal build every target is linked into fuzz_replay, which hands it the files of
// fuzz/corpus/<nome> as plain inputs.
namespace velmora::fuzz {

using Funzione = int (*)(const std::uint8_t* dati, std::size_t byte);

// Registers a target of the replay program; returns true.
bool Registra(const char* nome, Funzione funzione);

// The input as bytes, copied.
QByteArray Ingresso(const std::uint8_t* dati, std::size_t byte);

// A scratch folder of this process, made once (below TMPDIR) and removed at exit.
QString Cartella_Lavoro();
// A fresh empty folder `nome` inside the scratch folder (emptied if it was there).
QString Cartella_Vuota(const QString& nome);
// Writes `contenuto` into `percorso`, replacing it; aborts when it cannot (a broken harness,
// never a finding of the reader).
void Scrivi_File(const QString& percorso, const QByteArray& contenuto);

}  // namespace velmora::fuzz

#ifdef VELMORA_FUZZ_LIBFUZZER
#define VELMORA_FUZZ_ENTRY(nome, funzione)                                                         \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t byte) {            \
        return funzione(dati, byte);                                                               \
    }
#else
#define VELMORA_FUZZ_ENTRY(nome, funzione)                                                         \
    [[maybe_unused]] static const bool registrato_##nome = velmora::fuzz::Registra(#nome, funzione);
#endif

#define VELMORA_FUZZ_TARGET(nome)                                                                  \
    static int bersaglio_##nome(const std::uint8_t* dati, std::size_t byte);                       \
    VELMORA_FUZZ_ENTRY(nome, bersaglio_##nome)                                                     \
    static int bersaglio_##nome(const std::uint8_t* dati, std::size_t byte)

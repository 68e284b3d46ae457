// The working records, the NONE name and the PCM wave names, and the two conversions
// between a record's 10 blank-padded name bytes and the name lists' 10-character string.
#include <algorithm>
#include <cstring>

#include "store/records.h"

namespace ptk {

// Has static storage, so every byte is zero until a command fills it: FLAG then reads as live, and
// NAME holds ten zero bytes, not ten blanks. Code that needs a blank-padded name has to set it
// first, for instance through PTKCOM_STR_NAME. The parameter of PTKCOM_TONE_WRITE_DB and
// PTKCOM_TONE_PUT_DB is also called TONE and hides this global inside them, so they store the
// record they are handed, whether or not it is this one.
T_TONE_RECORD TONE;
// Starts as 38 zero bytes too. TONE_NAME is then neither a library name nor equal to NONE, so it
// has to be filled in before a comparison with either means anything. This is one shared record,
// not a copy for each user: whatever one command leaves in it, the next one finds.
T_TIMBRE_RECORD TIMBRE;

// Ten single characters fill the array exactly, leaving no room for a terminating zero. Compare or
// copy it by its size of 10, as the C string functions would run on past its end. Turned into a
// string by PTKCOM_NAME_STR it keeps the six blanks, so it equals a padded name from the lists but
// not the four-character "NONE".
T_BYTE_NAME NONE = {'N', 'O', 'N', 'E', ' ', ' ', ' ', ' ', ' ', ' '};

namespace {
// A wave name as the table keeps it: padded with blanks to 30 characters.
std::string pcm(const char* name) {
  // Needs a string of its own, as the literal cannot be lengthened in place. These calls run while
  // P_PCM is being initialized, before main, so a static initializer in another source file must
  // not count on the table being filled yet.
  std::string s(name);
  // Sets the length to 30 either way: "Cup" gains 27 blanks and "Electric Piano - 1 (Loop)", at 25
  // characters, gains 5, while a name longer than 30 would lose its end without notice. Check the
  // length when adding a row.
  s.resize(30, ' ');
  // The blanks stay in the row, so a search for plain "Cup" does not equal row 15 unless one side
  // is padded or trimmed. A row is found by position alone: WG_WAVEFORM 1 with WG_PCM_NO 15 gives
  // 0 * 128 + 15 = 15, "Cup", and WG_WAVEFORM 3 gives 1 * 128 + 15 = 143, "Cup*". Inserting or
  // removing a row would therefore rename the waves of stored sounds. The caller keeps the index
  // below 256.
  return s;
}
}  // namespace

// Row (WG_WAVEFORM div 2) * 128 + WG_PCM_NO names the wave of a PCM partial.
const std::string P_PCM[256] = {
    // Bank 1.
    pcm("Bass Drum - 1"),  // 0
    pcm("Bass Drum - 2"),  // 1
    pcm("Bass Drum - 3"),  // 2
    pcm("Snare Drum - 1"),  // 3
    pcm("Snare Drum - 2"),  // 4
    pcm("Snare Drum - 3"),  // 5
    pcm("Snare Drum - 4"),  // 6
    pcm("Top Tom - 1"),  // 7
    pcm("Top Tom - 2"),  // 8
    pcm("High-Hat"),  // 9
    pcm("High-Hat (Loop)"),  // 10
    pcm("Crash Cymbal - 1"),  // 11
    pcm("Crash Cymbal - 2 (Loop)"),  // 12
    pcm("Ride Cymbal - 1"),  // 13
    pcm("Ride Cymbal - 2 (Loop)"),  // 14
    pcm("Cup"),  // 15
    pcm("China Cymbal - 1"),  // 16
    pcm("China Cymbal - 2 (Loop)"),  // 17
    pcm("Rim Shot"),  // 18
    pcm("Hand Clap"),  // 19
    pcm("Mute High Conga"),  // 20
    pcm("Conga"),  // 21
    pcm("Bongo"),  // 22
    pcm("Cowbell"),  // 23
    pcm("Tambourine"),  // 24
    pcm("Agogo"),  // 25
    pcm("Claves"),  // 26
    pcm("Timbale High"),  // 27
    pcm("Timbale Low"),  // 28
    pcm("Cabasa"),  // 29
    pcm("Timpani Attack"),  // 30
    pcm("Timpani"),  // 31
    pcm("Acoustic Piano High"),  // 32
    pcm("Acoustic Piano Low"),  // 33
    pcm("Piano Forte Thump"),  // 34
    pcm("Organ Percussion"),  // 35
    pcm("Trumpet"),  // 36
    pcm("Lips"),  // 37
    pcm("Trombone"),  // 38
    pcm("Clarinet"),  // 39
    pcm("Flute High"),  // 40
    pcm("Flute Low"),  // 41
    pcm("Steamer"),  // 42
    pcm("Indian Flute"),  // 43
    pcm("Breath"),  // 44
    pcm("Vibraphone High"),  // 45
    pcm("Vibraphone Low"),  // 46
    pcm("Marimba"),  // 47
    pcm("Xylophone High"),  // 48
    pcm("Xylophone Low"),  // 49
    pcm("Kalimba"),  // 50
    pcm("Wind Bell"),  // 51
    pcm("Chime Bar"),  // 52
    pcm("Hammer"),  // 53
    pcm("Guiro"),  // 54
    pcm("Chink"),  // 55
    pcm("Nails"),  // 56
    pcm("Fretless Bass"),  // 57
    pcm("Pull Bass"),  // 58
    pcm("Slab Bass"),  // 59
    pcm("Thump Bass"),  // 60
    pcm("Acoustic Bass"),  // 61
    pcm("Electric Bass"),  // 62
    pcm("Gut Guitar"),  // 63
    pcm("Steel Guitar"),  // 64
    pcm("Dirty Guitar"),  // 65
    pcm("Pizzicato"),  // 66
    pcm("Harp"),  // 67
    pcm("Contrabass"),  // 68
    pcm("Cello"),  // 69
    pcm("Violin - 1"),  // 70
    pcm("Violin - 2"),  // 71
    pcm("Koto"),  // 72
    pcm("Draw Bars (Loop)"),  // 73
    pcm("High Organ (Loop)"),  // 74
    pcm("Low Organ (Loop)"),  // 75
    pcm("Trumpet (Loop)"),  // 76
    pcm("Trombone (Loop)"),  // 77
    pcm("Sax - 1 (Loop)"),  // 78
    pcm("Sax - 2 (Loop)"),  // 79
    pcm("Reed (Loop)"),  // 80
    pcm("Slap Bass (Loop)"),  // 81
    pcm("Accoustic Bass (Loop)"),  // 82
    pcm("Electric Bass - 1 (Loop)"),  // 83
    pcm("Electric Bass - 2 (Loop)"),  // 84
    pcm("Gut Guitar (Loop)"),  // 85
    pcm("Steel Guitar (Loop)"),  // 86
    pcm("Electric Guitar (Loop)"),  // 87
    pcm("Clav (Loop)"),  // 88
    pcm("Celllo (Loop)"),  // 89
    pcm("Violin (Loop)"),  // 90
    pcm("Electric Piano - 1 (Loop)"),  // 91
    pcm("Electric Piano - 2 (Loop)"),  // 92
    pcm("Harpsichord - 1 (Loop)"),  // 93
    pcm("Harpsichord - 2 (Loop)"),  // 94
    pcm("Telephone Bell (Loop)"),  // 95
    pcm("Female Voice - (Loop)"),  // 96
    pcm("Female Voice - 2 (Loop)"),  // 97
    pcm("Male Voice - 1 (Loop)"),  // 98
    pcm("Male Voice - 2 (Loop)"),  // 99
    pcm("Spectrum - 1 (Loop)"),  // 100
    pcm("Spectrum - 2 (Loop)"),  // 101
    pcm("Spectrum - 3 (Loop)"),  // 102
    pcm("Spectrum - 4 (Loop)"),  // 103
    pcm("Spectrum - 5 (Loop)"),  // 104
    pcm("Spectrum - 6 (Loop)"),  // 105
    pcm("Spectrum - 7 (Loop)"),  // 106
    pcm("Spectrum - 8 (Loop)"),  // 107
    pcm("Spectrum - 9 (Loop)"),  // 108
    pcm("Spectrum - 10 (Loop)"),  // 109
    pcm("Noise (Loop)"),  // 110
    pcm("Shot - 1"),  // 111
    pcm("Shot - 2"),  // 112
    pcm("Shot - 3"),  // 113
    pcm("Shot - 4"),  // 114
    pcm("Shot - 5"),  // 115
    pcm("Shot - 6"),  // 116
    pcm("Shot - 7"),  // 117
    pcm("Shot - 8"),  // 118
    pcm("Shot - 9"),  // 119
    pcm("Shot - 10"),  // 120
    pcm("Shot - 11"),  // 121
    pcm("Shot - 12"),  // 122
    pcm("Shot - 13"),  // 123
    pcm("Shot - 14"),  // 124
    pcm("Shot - 15"),  // 125
    pcm("Shot - 16"),  // 126
    pcm("Shot - 17"),  // 127
    // Bank 2.
    pcm("Bass Drum - 1*"),  // 128
    pcm("Bass Drum - 2*"),  // 129
    pcm("Bass Drum - 3*"),  // 130
    pcm("Snare Drum - 1*"),  // 131
    pcm("Snare Drum - 2*"),  // 132
    pcm("Snare Drum - 3*"),  // 133
    pcm("Snare Drum - 4*"),  // 134
    pcm("Tom Tom - 1*"),  // 135
    pcm("Tom Tom - 2*"),  // 136
    pcm("High Hat*"),  // 137
    pcm("High Hat* (Loop)"),  // 138
    pcm("Crash Cymbal - 1*"),  // 139
    pcm("Crash Cymbal - 2* (Loop)"),  // 140
    pcm("Ride Cymbal - 1*"),  // 141
    pcm("Ride Cymbal - 2* (Loop)"),  // 142
    pcm("Cup*"),  // 143
    pcm("China Cymbal - 1*"),  // 144
    pcm("China Cymbal - 2* (Loop)"),  // 145
    pcm("Rim Shot*"),  // 146
    pcm("Hand Clap*"),  // 147
    pcm("Mute High Conga*"),  // 148
    pcm("Conga*"),  // 149
    pcm("Bongo*"),  // 150
    pcm("Cowbell*"),  // 151
    pcm("Tambourine*"),  // 152
    pcm("Agogo*"),  // 153
    pcm("Claves*"),  // 154
    pcm("Timbale High*"),  // 155
    pcm("Timbale Low*"),  // 156
    pcm("Cabasa*"),  // 157
    pcm("Loop - 1"),  // 158
    pcm("Loop - 2"),  // 159
    pcm("Loop - 3"),  // 160
    pcm("Loop - 4"),  // 161
    pcm("Loop - 5"),  // 162
    pcm("Loop - 6"),  // 163
    pcm("Loop - 7"),  // 164
    pcm("Loop - 8"),  // 165
    pcm("Loop - 9"),  // 166
    pcm("Loop - 10"),  // 167
    pcm("Loop - 11"),  // 168
    pcm("Loop - 12"),  // 169
    pcm("Loop - 13"),  // 170
    pcm("Loop - 14"),  // 171
    pcm("Loop - 15"),  // 172
    pcm("Loop - 16"),  // 173
    pcm("Loop - 17"),  // 174
    pcm("Loop - 18"),  // 175
    pcm("Loop - 19"),  // 176
    pcm("Loop - 20"),  // 177
    pcm("Loop - 21"),  // 178
    pcm("Loop - 22"),  // 179
    pcm("Loop - 23"),  // 180
    pcm("Loop - 24"),  // 181
    pcm("Loop - 25"),  // 182
    pcm("Loop - 26"),  // 183
    pcm("Loop - 27"),  // 184
    pcm("Loop - 28"),  // 185
    pcm("Loop - 29"),  // 186
    pcm("Loop - 30"),  // 187
    pcm("Loop - 31"),  // 188
    pcm("Loop - 32"),  // 189
    pcm("Loop - 33"),  // 190
    pcm("Loop - 34"),  // 191
    pcm("Loop - 35"),  // 192
    pcm("Loop - 36"),  // 193
    pcm("Loop - 37"),  // 194
    pcm("Loop - 38"),  // 195
    pcm("Loop - 39"),  // 196
    pcm("Loop - 40"),  // 197
    pcm("Loop - 41"),  // 198
    pcm("Loop - 42"),  // 199
    pcm("Loop - 43"),  // 200
    pcm("Loop - 44"),  // 201
    pcm("Loop - 45"),  // 202
    pcm("Loop - 46"),  // 203
    pcm("Loop - 47"),  // 204
    pcm("Loop - 48"),  // 205
    pcm("Loop - 49"),  // 206
    pcm("Loop - 50"),  // 207
    pcm("Loop - 51"),  // 208
    pcm("Loop - 52"),  // 209
    pcm("Loop - 53"),  // 210
    pcm("Loop - 54"),  // 211
    pcm("Loop - 55"),  // 212
    pcm("Loop - 56"),  // 213
    pcm("Loop - 57"),  // 214
    pcm("Loop - 58"),  // 215
    pcm("Loop - 59"),  // 216
    pcm("Loop - 60"),  // 217
    pcm("Loop - 61"),  // 218
    pcm("Loop - 62"),  // 219
    pcm("Loop - 63"),  // 220
    pcm("Loop - 64"),  // 221
    pcm("Jam - 1 (Loop)"),  // 222
    pcm("Jam - 2 (Loop)"),  // 223
    pcm("Jam - 3 (Loop)"),  // 224
    pcm("Jam - 4 (Loop)"),  // 225
    pcm("Jam - 5 (Loop)"),  // 226
    pcm("Jam - 6 (Loop)"),  // 227
    pcm("Jam - 7 (Loop)"),  // 228
    pcm("Jam - 8 (Loop)"),  // 229
    pcm("Jam - 9 (Loop)"),  // 230
    pcm("Jam - 10 (Loop)"),  // 231
    pcm("Jam - 11 (Loop)"),  // 232
    pcm("Jam - 12 (Loop)"),  // 233
    pcm("Jam - 13 (Loop)"),  // 234
    pcm("Jam - 14 (Loop)"),  // 235
    pcm("Jam - 15 (Loop)"),  // 236
    pcm("Jam - 16 (Loop)"),  // 237
    pcm("Jam - 17 (Loop)"),  // 238
    pcm("Jam - 18 (Loop)"),  // 239
    pcm("Jam - 19 (Loop)"),  // 240
    pcm("Jam - 20 (Loop)"),  // 241
    pcm("Jam - 21 (Loop)"),  // 242
    pcm("Jam - 22 (Loop)"),  // 243
    pcm("Jam - 23 (Loop)"),  // 244
    pcm("Jam - 24 (Loop)"),  // 245
    pcm("Jam - 25 (Loop)"),  // 246
    pcm("Jam - 26 (Loop)"),  // 247
    pcm("Jam - 27 (Loop)"),  // 248
    pcm("Jam - 28 (Loop)"),  // 249
    pcm("Jam - 29 (Loop)"),  // 250
    pcm("Jam - 30 (Loop)"),  // 251
    pcm("Jam - 31 (Loop)"),  // 252
    pcm("Jam - 32 (Loop)"),  // 253
    pcm("Jam - 33 (Loop)"),  // 254
    pcm("Jam - 34 (Loop)"),  // 255
};

// Takes a reference to an array of exactly 10 bytes, so a plain pointer does not compile;
// load_name_list casts to that type after checking that the record is long enough. The result has
// 10 characters, trailing blanks included. PTKCOM_FIND_NAME relies on this for its exact match,
// and PTKCOM_SORT_NAMES_LESS for its quick comparison as two numbers. Trimming here would break
// the first and slow the second.
T_NAME PTKCOM_NAME_STR(const T_BYTE_NAME& ARR) {
  // The length is passed because the bytes have no terminator: without it the string would run on
  // into the field after the name, S_PARTIAL_1 in a tone. A zero byte inside a damaged name is
  // kept as a character and does not end the string.
  return T_NAME(reinterpret_cast<const char*>(ARR), sizeof(T_BYTE_NAME));
}

// A string shorter than 10 characters leaves blanks in the rest of the name.
void PTKCOM_STR_NAME(const T_NAME& ARR, T_BYTE_NAME& X) {
  // Caps the copy at the field's size, so a longer string is cut and cannot overwrite the next
  // field of the packed record: "Electric Bass" is stored as "Electric B". An empty string gives 0
  // and ends up as ten blanks.
  size_t n = std::min(ARR.size(), sizeof(T_BYTE_NAME));
  // Blanks go in before the name, over whatever the field held. Without this, writing "Harp" over
  // "Trombone" would leave "Harpbone"; done after the copy, it would wipe the new name.
  std::memset(X, ' ', sizeof(T_BYTE_NAME));
  // Copies just the characters, not the string's terminating zero. A name read by PTKCOM_NAME_STR
  // therefore comes back byte for byte, while a shorter one comes back padded to 10.
  std::memcpy(X, ARR.data(), n);
}

}  // namespace ptk

// Reads CAN databases with candied, an independent DBC reader, and compares
// what it lists with what Tessera lists: each database as its tool wrote it
// (tests/core/dbc/data) and as Tessera's writer writes it again.
//   node compare_dbc.js DATA_FOLDER -- [EMULATOR...] PROGRAM
// PROGRAM (tests/core/dbc/dbc_listing.cpp) takes a database's bytes in
// hexadecimal and prints Tessera's reading of it and the bytes its writer
// writes, so no path crosses to the program (a Windows build runs under Wine).
//   node compare_dbc.js --export -- [EMULATOR...] PROGRAM
// PROGRAM (tests/core/handover/dbc_export_listing.cpp) prints the database
// Tessera exports of a configuration and the listing it must give.
'use strict';
const { Dbc } = require('candied');
const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');

const separator = process.argv.indexOf('--');
if (separator !== 3 || process.argv.length < 5) {
  console.error('usage: node compare_dbc.js DATA_FOLDER|--export -- [EMULATOR...] PROGRAM');
  process.exit(64);
}
const folder = process.argv[2];
const [command, ...leading] = process.argv.slice(separator + 1);

// What neither reader keeps: the pseudo-message of signals without a frame.
const kIndependentSignals = 'VECTOR__INDEPENDENT_SIG_MSG';
// Files whose broken statements each reader mends its own way.
const kMendedDifferently = new Set(['malformed_between_good.dbc']);

function text(bytes) {
  const utf8 = bytes.toString('utf8');
  return utf8.includes('\uFFFD') ? bytes.toString('latin1') : utf8;
}

// candied 2.2.0 reads only the first digit of a BO_ line's length, so the
// lengths of CAN FD messages (more than 8 data bytes) are not compared.
function candiedListing(source) {
  const data = new Dbc().load(text(source));
  const messages = [];
  for (const [name, m] of data.messages) {
    if (name === kIndependentSignals) continue;
    messages.push({
      name,
      id: m.id,
      dlc: m.dlc,
      signals: [...m.signals.values()].map((s) => ({
        name: s.name,
        startBit: s.startBit,
        length: s.length,
        order: s.endian,
        mux: s.multiplex || '',
      })),
    });
  }
  return messages;
}

function compare(theirs, ours, what) {
  const problems = [];
  if (theirs.length !== ours.length) problems.push(`${theirs.length} messages against our ${ours.length}`);
  for (let i = 0; i < Math.min(theirs.length, ours.length); ++i) {
    const t = theirs[i];
    const o = ours[i];
    const where = `message ${o.name}`;
    if (t.name !== o.name || t.id !== o.id) problems.push(`${where}: candied has ${t.name} ${t.id}, we ${o.id}`);
    if (o.dlc <= 8 && t.dlc !== o.dlc) problems.push(`${where}: DLC ${t.dlc} against our ${o.dlc}`);
    if (JSON.stringify(t.signals) !== JSON.stringify(o.signals)) {
      problems.push(`${where}: signals ${JSON.stringify(t.signals)} against our ${JSON.stringify(o.signals)}`);
    }
  }
  if (problems.length > 0) {
    console.log(`FAILED ${what}:\n  ${problems.join('\n  ')}`);
    return false;
  }
  console.log(`ok ${what}: ${ours.length} messages`);
  return true;
}

let passed = 0;
let failed = 0;
const count = (ok) => (ok ? ++passed : ++failed);
if (folder === '--export') {
  const output = execFileSync(command, leading, { maxBuffer: 64 * 1024 * 1024 });
  const exported = JSON.parse(output.toString('utf8'));
  count(compare(candiedListing(Buffer.from(exported.written, 'hex')), exported.expected, 'the exported configuration'));
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
}
for (const name of fs.readdirSync(folder).filter((n) => n.endsWith('.dbc')).sort()) {
  const bytes = fs.readFileSync(path.join(folder, name));
  const output = execFileSync(command, [...leading, bytes.toString('hex')], { maxBuffer: 64 * 1024 * 1024 });
  const ours = JSON.parse(output.toString('utf8'));
  if (!kMendedDifferently.has(name)) count(compare(candiedListing(bytes), ours.messages, `${name} as its tool wrote it`));
  count(compare(candiedListing(Buffer.from(ours.written, 'hex')), ours.messages, `${name} as Tessera writes it`));
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 && passed > 0 ? 0 : 1);

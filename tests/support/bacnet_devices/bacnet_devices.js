'use strict';
// BACnet/IP devices for Tessera's tests and benchmarks, played by the
// independent node-bacnet stack on 127.0.0.1 with ports the system picks.
//
//   node bacnet_devices.js [--bench-objects N] [--lifetime SECONDS] [-- COMMAND [ARG...]]
//
// Starts the devices, then runs COMMAND with TESSERA_TEST_DEVICES set to
// "plant=127.0.0.1:PORT;small=...;silent=...;garbled=..." (and "bench=...;bench_single=..."
// with --bench-objects) and exits with its exit code. Without COMMAND it prints
// that text and serves until stopped or until the lifetime (default 1800 s)
// has passed. Nothing is ever sent but answers to the sender of a request.

const bacnet = require('node-bacnet');
const Transport = require('node-bacnet/lib/transport');
const baNpdu = require('node-bacnet/lib/npdu');
const baApdu = require('node-bacnet/lib/apdu');
const baServices = require('node-bacnet/lib/services');
const baEnum = require('node-bacnet/lib/enum');
const { spawn } = require('child_process');

const T = baEnum.ApplicationTag;
const OT = { AI: 0, AO: 1, AV: 2, BI: 3, BO: 4, BV: 5, DEVICE: 8, MSI: 13, MSV: 19, SCHEDULE: 17, ACC: 23, LAV: 46,
             PIV: 48 };
const P = { DESCRIPTION: 28, MAX_APDU: 62, OBJECT_LIST: 76, OBJECT_NAME: 77, PRESENT_VALUE: 85, PRIORITY_ARRAY: 87,
            SERVICES_SUPPORTED: 97, SEGMENTATION: 107, UNITS: 117 };
const ERROR_CLASS = { OBJECT: 1, PROPERTY: 2 };
const ERROR_CODE = { UNKNOWN_OBJECT: 31, UNKNOWN_PROPERTY: 32, INVALID_ARRAY_INDEX: 42 };
const ARRAY_ALL = 0xFFFFFFFF;
const MAX_APDU_OF_CODE = [50, 128, 206, 480, 1024, 1476];

const obj = (type, instance, name, description, extra = {}) => ({ type, instance, name, description, ...extra });

function plantDevice() {
  return {
    key: 'plant', instance: 1050, vendor: 260, segmentation: baEnum.Segmentation.SEGMENTED_BOTH, maxApdu: 1476,
    // Says 1476 but aborts longer answers, as some devices do: the client must make its batches smaller.
    answerLimit: 300, multiple: true, name: 'BC-200 Boiler controller',
    objects: [
      obj(OT.AI, 1, 'Flow temperature', 'Boiler flow temperature', { units: 62 }),
      obj(OT.AI, 2, 'Return temperature', 'Boiler return temperature', { units: 62 }),
      obj(OT.AI, 3, 'Außentemperatur', 'Outside; north wall', { units: 62 }),
      obj(OT.AO, 1, 'Pump speed', '', { units: 98, commandable: true }),
      obj(OT.AV, 10, 'Flow set point', 'Set point of the flow', { units: 62, commandable: true }),
      obj(OT.BI, 1, 'Burner running', 'Burner'),
      obj(OT.BO, 2, 'Pump command', 'Circulation pump', { commandable: true }),
      obj(OT.BV, 3, 'Summer mode', 'Set by the operator'),
      obj(OT.SCHEDULE, 1, 'Heating schedule', 'Not served by the converter'),
      obj(OT.MSV, 4, 'Boiler stage', 'Stage 1 to 3', { commandable: true }),
      obj(OT.ACC, 1, 'Burner starts', '', { units: 95 }),
      obj(OT.LAV, 5, 'Energy meter', 'Heat delivered', { units: 19, commandable: true }),
    ],
    // Listed, but answered as an unknown object: the list of a device whose configuration changed.
    ghosts: [{ type: OT.AV, instance: 99 }],
  };
}

// Answers Who-Is with a datagram that cannot be read and then its I-Am, and
// every request with such datagrams alone.
function garbledDevice() {
  return { key: 'garbled', instance: 3002, vendor: 9, segmentation: baEnum.Segmentation.NO_SEGMENTATION,
           maxApdu: 480, garbled: true, objects: [] };
}

function smallDevice() {
  return {
    key: 'small', instance: 2001, vendor: 7, segmentation: baEnum.Segmentation.NO_SEGMENTATION, maxApdu: 480,
    multiple: false, descriptionError: true, name: 'Room unit',
    objects: [
      obj(OT.AI, 7, 'Room temp', 'never sent', { units: 62 }),
      obj(OT.BO, 8, 'Fan', 'never sent', { commandable: true }),
      obj(OT.MSI, 2, 'Mode', 'never sent'),
      obj(OT.PIV, 1, 'Counter', 'never sent', { units: 95, commandable: true }),
    ],
  };
}

// For the benchmark: count analog values, served with ReadPropertyMultiple
// (bench) or, without segmentation, by ReadProperty alone (bench_single).
function benchDevice(count, multiple) {
  const objects = [];
  for (let i = 1; i <= count; ++i) {
    objects.push(obj(OT.AV, i, `Value ${i}`, `Bench value number ${i}`, { units: 62, commandable: i % 2 === 0 }));
  }
  return { key: multiple ? 'bench' : 'bench_single', instance: multiple ? 4001 : 4002, vendor: 260,
           segmentation: multiple ? baEnum.Segmentation.SEGMENTED_BOTH : baEnum.Segmentation.NO_SEGMENTATION,
           maxApdu: multiple ? 1476 : 480, multiple, name: 'Bench device', objects };
}

// node-bacnet's transport, bound to 127.0.0.1 on a port the system picks.
class LoopbackTransport extends Transport {
  constructor(maxApdu) {
    super({ port: 0, interface: '127.0.0.1', broadcastAddress: '127.255.255.255', reuseAddr: false });
    this._maxApdu = maxApdu;
  }
  getMaxPayload() {
    return this._maxApdu;
  }
}

function bitstring(bits) {
  return bacnet.createBitstring(bits.slice());
}

class Device {
  constructor(model) {
    this.model = model;
    this.known = [{ type: OT.DEVICE, instance: model.instance }, ...model.objects];
    this.list = [...this.known, ...(model.ghosts || [])];
  }

  start() {
    return new Promise((resolve, reject) => {
      this.transport = new LoopbackTransport(this.model.maxApdu || 1476);
      this.client = new bacnet({ transport: this.transport, apduTimeout: 1000 });
      this.client.on('error', reject);
      this.client.on('listening', () => resolve(this.transport.ownAddress.port));
      if (this.model.silent) {
        // Takes every request and answers none.
        this.client.on('unhandledEvent', () => {});
        return;
      }
      this.client.on('whoIs', (data) => this.whoIs(data));
      this.client.on('readProperty', (data) => this.readProperty(data));
      this.client.on('readPropertyMultiple', (data) => this.readPropertyMultiple(data));
      this.client.on('unhandledEvent', () => {});
    });
  }

  close() {
    if (this.client) this.client.close();
  }

  whoIs(data) {
    const { lowLimit, highLimit } = data.payload || {};
    if (lowLimit !== undefined && (this.model.instance < lowLimit || this.model.instance > highLimit)) return;
    if (this.model.garbled) this.garble(data, 0);
    this.client.iAmResponse(data.header.sender, this.model.instance, this.model.segmentation, this.model.vendor);
  }

  find(objectId) {
    return this.known.find((o) => o.type === objectId.type && o.instance === objectId.instance);
  }

  // The values of a property, or {error: [class, code]}.
  value(objectId, id, index) {
    const object = this.find(objectId);
    if (!object) return { error: [ERROR_CLASS.OBJECT, ERROR_CODE.UNKNOWN_OBJECT] };
    const unknown = { error: [ERROR_CLASS.PROPERTY, ERROR_CODE.UNKNOWN_PROPERTY] };
    const text = (value) => ({ values: [{ type: T.CHARACTER_STRING, value }] });
    const array = (items) => {
      if (index === ARRAY_ALL) return { values: items };
      if (index === 0) return { values: [{ type: T.UNSIGNED_INTEGER, value: items.length }] };
      if (index > items.length) return { error: [ERROR_CLASS.PROPERTY, ERROR_CODE.INVALID_ARRAY_INDEX] };
      return { values: [items[index - 1]] };
    };
    if (object.type === OT.DEVICE) {
      switch (id) {
        case P.OBJECT_NAME: return text(this.model.name);
        case P.MAX_APDU: return { values: [{ type: T.UNSIGNED_INTEGER, value: this.model.maxApdu }] };
        case P.SEGMENTATION: return { values: [{ type: T.ENUMERATED, value: this.model.segmentation }] };
        case P.SERVICES_SUPPORTED: {
          const services = [8, 12, 34]; // who-is, read-property, i-am
          if (this.model.multiple) services.push(14);
          return { values: [{ type: T.BIT_STRING, value: bitstring(services) }] };
        }
        case P.OBJECT_LIST:
          return array(this.list.map((o) => ({ type: T.OBJECTIDENTIFIER, value: { type: o.type, instance: o.instance } })));
        default: return unknown;
      }
    }
    switch (id) {
      case P.OBJECT_NAME: return text(object.name);
      case P.DESCRIPTION: return this.model.descriptionError ? unknown : text(object.description);
      case P.UNITS: return object.units === undefined ? unknown : { values: [{ type: T.ENUMERATED, value: object.units }] };
      case P.PRIORITY_ARRAY:
        return object.commandable ? array(new Array(16).fill({ type: T.NULL })) : unknown;
      case P.PRESENT_VALUE: return { values: [{ type: T.REAL, value: 0 }] };
      default: return unknown;
    }
  }

  // An answer built into a buffer large enough for any, then sent when it
  // fits what the client accepts and this device sends, else aborted.
  answer(data, service, encode) {
    const buffer = { buffer: Buffer.alloc(65536), offset: 4 };
    baNpdu.encode(buffer, baEnum.NpduControlPriority.NORMAL_MESSAGE, data.header.sender);
    const apduStart = buffer.offset;
    baApdu.encodeComplexAck(buffer, baEnum.PduType.COMPLEX_ACK, service, data.invokeId);
    encode(buffer);
    const limit = Math.min(MAX_APDU_OF_CODE[data.maxApdu] || 50, this.model.answerLimit || this.model.maxApdu);
    if (buffer.offset - apduStart > limit) return this.raw(data, [0x71, data.invokeId, 4]); // segmentation-not-supported
    this.client.sendBvlc(data.header.sender, buffer);
  }

  // A BVLC header that claims more octets than the datagram holds.
  garble(data, invokeId) {
    const sender = data.header.sender;
    const address = typeof sender === 'string' ? sender : sender.address;
    this.transport.send(Buffer.from([0x81, 0x0a, 0x00, 0xff, 0x01, 0x00, 0x30, invokeId]), 8, address);
  }

  raw(data, apdu) {
    const buffer = { buffer: Buffer.alloc(64), offset: 4 };
    baNpdu.encode(buffer, baEnum.NpduControlPriority.NORMAL_MESSAGE, data.header.sender);
    for (const b of apdu) buffer.buffer[buffer.offset++] = b;
    this.client.sendBvlc(data.header.sender, buffer);
  }

  readProperty(data) {
    if (this.model.garbled) return this.garble(data, data.invokeId);
    const { objectId, property } = data.payload;
    const result = this.value(objectId, property.id, property.index);
    if (result.error) {
      this.client.errorResponse(data.header.sender, baEnum.ConfirmedServiceChoice.READ_PROPERTY, data.invokeId,
                                result.error[0], result.error[1]);
      return;
    }
    this.answer(data, baEnum.ConfirmedServiceChoice.READ_PROPERTY, (buffer) =>
      baServices.readProperty.encodeAcknowledge(buffer, objectId, property.id, property.index, result.values));
  }

  readPropertyMultiple(data) {
    if (this.model.garbled) return this.garble(data, data.invokeId);
    if (!this.model.multiple) return this.raw(data, [0x60, data.invokeId, 9]); // unrecognized-service
    const results = data.payload.properties.map((request) => ({
      objectId: request.objectId,
      values: request.properties.map((p) => {
        const result = this.value(request.objectId, p.id, p.index);
        const value = result.error
          ? [{ value: { type: 'BacnetError', errorClass: result.error[0], errorCode: result.error[1] } }]
          : result.values;
        return { property: { id: p.id, index: p.index }, value };
      }),
    }));
    this.answer(data, baEnum.ConfirmedServiceChoice.READ_PROPERTY_MULTIPLE, (buffer) =>
      baServices.readPropertyMultiple.encodeAcknowledge(buffer, results));
  }
}

async function main() {
  const args = process.argv.slice(2);
  const separator = args.indexOf('--');
  const options = separator < 0 ? args : args.slice(0, separator);
  const command = separator < 0 ? [] : args.slice(separator + 1);
  let benchObjects = 0;
  let lifetime = 1800;
  for (let i = 0; i < options.length; ++i) {
    if (options[i] === '--bench-objects') benchObjects = Number(options[++i]);
    else if (options[i] === '--lifetime') lifetime = Number(options[++i]);
    else throw new Error(`unknown option ${options[i]}`);
  }
  const models = [plantDevice(), smallDevice(), { key: 'silent', instance: 3001, silent: true, objects: [] },
                  garbledDevice()];
  if (benchObjects > 0) models.push(benchDevice(benchObjects, true), benchDevice(benchObjects, false));
  const devices = models.map((model) => new Device(model));
  const ports = await Promise.all(devices.map((d) => d.start()));
  const list = devices.map((d, i) => `${d.model.key}=127.0.0.1:${ports[i]}`).join(';');
  const stop = (code) => {
    devices.forEach((d) => d.close());
    process.exit(code);
  };
  // Never left behind: the devices end after their lifetime whatever happens.
  const timer = setTimeout(() => {
    console.error(`bacnet_devices.js: lifetime of ${lifetime} s over`);
    if (child) child.kill('SIGKILL');
    stop(1);
  }, lifetime * 1000);
  timer.unref();
  let child = null;
  if (command.length === 0) {
    console.log(list);
    timer.ref();
    process.on('SIGINT', () => stop(0));
    process.on('SIGTERM', () => stop(0));
    return;
  }
  child = spawn(command[0], command.slice(1), { stdio: 'inherit', env: { ...process.env, TESSERA_TEST_DEVICES: list } });
  timer.ref();
  child.on('error', (error) => {
    console.error(`bacnet_devices.js: cannot run ${command[0]}: ${error.message}`);
    stop(1);
  });
  child.on('exit', (code, signal) => stop(code === null ? 128 + (signal === 'SIGKILL' ? 9 : 15) : code));
  for (const s of ['SIGINT', 'SIGTERM']) process.on(s, () => child.kill(s));
}

main().catch((error) => {
  console.error(`bacnet_devices.js: ${error.stack || error}`);
  process.exit(1);
});

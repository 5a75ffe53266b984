// Socket.io peer for the client tests. Listens on 127.0.0.1 (the port given as
// the first argument, or a free one), prints "LISTENING <port>" once ready, and
// stops when its standard input closes, on SIGTERM, or after PEER_LIFETIME_MS.
'use strict';

const http = require('http');
const { Server } = require('socket.io');

const port = Number(process.argv[2] || 0);
const expectedToken = process.env.PEER_TOKEN || '';
const lifetimeMs = Number(process.env.PEER_LIFETIME_MS || 60000);

const server = http.createServer();
const io = new Server(server, { path: '/socket.io/', transports: ['websocket'] });

io.on('connection', (socket) => {
  const query = socket.handshake.query;
  // Never echo the token itself: the client logs what it receives.
  socket.emit('welcome', { game: query.game, tokenOk: query.token === expectedToken });

  // Answers through the acknowledgement with the arguments it was sent.
  socket.on('echo', (...args) => {
    const ack = typeof args[args.length - 1] === 'function' ? args.pop() : null;
    if (ack) ack(...args);
  });
  // Answers with an event of the same name.
  socket.on('ask', (value) => socket.emit('ask', { answer: value }));
  socket.on('chat', (text) => socket.emit('res', 'got', text, 3));
  socket.on('binary', () => socket.emit('binary', Buffer.from([1, 2, 3]), 'tail'));
  socket.on('huge', (size) => socket.emit('huge', 'x'.repeat(size)));
  // Writes a raw event whose data nests `depth` arrays, as a binary packet
  // with one attachment when asked; no encoder would write it this deep.
  socket.on('deep', (depth, binary) => {
    const inner = binary ? '{"_placeholder":true,"num":0}' : '';
    const data = '["deep",' + '['.repeat(depth) + inner + ']'.repeat(depth) + ']';
    socket.conn.send((binary ? '51-' : '2') + data);
    if (binary) socket.conn.send(Buffer.from([1]));
  });
  socket.on('kick', () => socket.disconnect(true));
});

server.listen(port, '127.0.0.1', () => {
  process.stdout.write(`LISTENING ${server.address().port}\n`);
});

const stop = () => process.exit(0);
setTimeout(stop, lifetimeMs);
process.on('SIGTERM', stop);
process.stdin.on('end', stop);
process.stdin.on('error', stop);
process.stdin.resume();

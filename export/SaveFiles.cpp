// SaveFiles

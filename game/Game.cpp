// game library root
